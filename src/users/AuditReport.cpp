/*
 * Prints the audit report. auditReportLayout builds a columnar layout whose title, heading, page
 * footer, seven columns, fonts and pen come from the range, the clock and the settings. AUDITREP
 * opens a preview job and feeds the layout one audit row at a time through its row callback. Rows
 * outside the range are skipped. A read failure stops the rows and is returned after the job ends.
 */
#include "users/AuditReport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Cp874.h"

namespace vemba::users {
namespace {

using text::th;

// atoi reads leading digits, so blank or non-numeric text counts as 0.
int number(const std::string& text) { return std::atoi(text::trim(text).c_str()); }

// For example, "9" with factor 1.5 gives 13.5, which lround rounds to 14.
int scaled(const std::string& text, double factor) {
  return static_cast<int>(std::lround(number(text) * factor));
}

}  // namespace

print::FontStyle reportFont(const app::Settings& s, int n) {
  const std::string* face[] = {&s.CFONT1, &s.CFONT2, &s.CFONT3};
  const std::string* width[] = {&s.CWIDTH1, &s.CWIDTH2, &s.CWIDTH3};
  const std::string* height[] = {&s.CHEIGHT1, &s.CHEIGHT2, &s.CHEIGHT3};
  // n is taken as 1 to 3 and selects index n-1 of the three settings.
  const auto i = static_cast<std::size_t>(n - 1);
  print::FontStyle font;
  font.face = *face[i];
  font.width = scaled(*width[i], s.CPRNFAC);
  font.height = scaled(*height[i], s.CPRNFAC);
  return font;
}

print::PenSpec reportPen(const app::Settings& s, int n) {
  const std::string* width[] = {&s.CPEN1, &s.CPEN2, &s.CPEN3};
  print::PenSpec pen;
  // A blank or zero pen setting still gives a one-unit pen.
  pen.width = std::max(1, number(*width[static_cast<std::size_t>(n - 1)]));
  return pen;
}

print::ColumnarReport auditReportLayout(const app::Settings& settings, const platform::Clock& clock,
                                     const AuditRange& range) {
  print::ColumnarReport report;
  const std::string title = th("รายงานบันทึกการแก้ไขข้อมูล ช่วงวันที่ ") + range.from.toDmy() +
                            th(" ถึง ") + range.to.toDmy();
  report.titles.push_back({[title](int) { return title; }, print::Align::Center});
  // The time is read once, so every page's heading shows the same moment.
  const DateTime now = clock.now();
  const std::string heading = th("วันที่ ") + now.date.toDmy() + " , " + now.timeText();
  report.headings.push_back({[heading](int) { return heading; }, print::Align::Left});
  report.footings.push_back(
      {[](int page) { return th("หน้า ") + std::to_string(page); }, print::Align::Left});
  const std::pair<const char*, int> columns[] = {
      {"วันที่", 12}, {"เวลา", 8},        {"ลำดับเข้า", 10},  {"พนักงาน", 8},
      {"รายการ", 15}, {"ข้อมูลเดิม", 15}, {"ข้อมูลใหม่", 15}};
  for (const auto& [heading, width] : columns) report.columns.push_back({th(heading), width});
  report.titleFont = reportFont(settings, 3);
  report.headingFont = reportFont(settings, 2);
  report.bodyFont = reportFont(settings, 1);
  report.pen = reportPen(settings, 1);
  report.gridLines = true;
  report.columnGap = 4;
  report.margins = {0.2, 0.2, 0.2, 1.0};
  return report;
}

Status AUDITREP(AuditRows& rows, const AuditRange& range, const app::Settings& settings,
                const platform::Clock& clock, print::PrintService& print) {
  print::PrintRequest request;
  request.documentName = "Audit trail";
  request.printerHint = "Report";
  request.preview = true;
  auto job = print.open(request);
  if (!job) return job.status();
  const print::ColumnarReport report = auditReportLayout(settings, clock, range);
  std::int64_t n = 0;
  Status failure = Status::ok();
  // The callback is called once per printed row. n lives outside it, so each call resumes where
  // the last one stopped. Rows outside the range are skipped, the cells of the next row in range
  // are filled, and n is moved past that row before returning true. The callback returns false at
  // the end or on a read failure, which is recorded in failure.
  report.print(**job, [&](std::vector<std::string>& cells) {
    for (; n < rows.rowCount(); ++n) {
      auto r = rows.record(n);
      if (!r) {
        failure = r.status();
        return false;
      }
      if (!range.contains(r->date)) continue;
      cells = auditCells(*r);
      ++n;
      return true;
    }
    return false;
  });
  Status ended = (*job)->end();
  // A read failure takes precedence. Otherwise the job's end status is returned.
  return failure ? ended : failure;
}

}  // namespace vemba::users
