#pragma once
// Printing the audit list (`AUDITREP`): the rows of a date range as a columnar report in the
// report fonts of the settings, shown in the print preview.

#include "app/Settings.h"
#include "base/Status.h"
#include "platform/Clock.h"
#include "print/ColumnarReport.h"
#include "print/PrintJob.h"
#include "users/AuditList.h"

namespace vemba::users {

// Report font n (1-3) of the settings: face `CFONTn`, width `CWIDTHn` and height `CHEIGHTn`,
// both times the print factor `CPRNFAC`; and pen n, solid, `CPENn` dots wide.
print::FontStyle reportFont(const app::Settings& settings, int n);
print::PenSpec reportPen(const app::Settings& settings, int n);

// The report of the range: centred title "รายงานบันทึกการแก้ไขข้อมูล ช่วงวันที่ <from> ถึง <to>",
// heading "วันที่ <today> , <time>", footing "หน้า <page>", the seven columns (date 12, time 8,
// record 10, user 8, label 15, old 15, new 15 characters), title font 3, headings font 2,
// body font 1, pen 1, grid lines 4 dots apart, margins 0.2 inch (1 inch at the bottom).
print::ColumnarReport auditReportLayout(const app::Settings& settings, const platform::Clock& clock,
                                     const AuditRange& range);

// Prints the rows of the range through `print` (the preview, document name "Audit trail") and
// ends the job. Fails when no job could be opened (the user cancelled) or its output failed.
Status AUDITREP(AuditRows& rows, const AuditRange& range, const app::Settings& settings,
                const platform::Clock& clock, print::PrintService& print);

}  // namespace vemba::users
