#pragma once
// The audit list screen (`AUDITLIST`) and the date range it asks for before printing, copying
// and deleting.

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/Services.h"
#include "print/PrintJob.h"
#include "users/AuditList.h"

namespace vemba::users {

// `AUDITLIST(level)`: opens `Audit` (data folder `CDRV2`; copies go to the backup folder `CDRV3`
// through the messages' save chooser) in a table session of its own (nothing happens when that fails: the open
// routine has said why) and shows "  บันทึกการแก้ไขข้อมูลการชั่ง": the grid of every row from
// the first, the buttons first row, last row, print, copy, delete and close, the search text
// and find. Below level 6 of the audit right, print, copy and delete are disabled. The table is
// closed when the window closes.
void AUDITLIST(int level, app::Services& services);

// The date range dialog titled `title`: from and to, both today to start with and neither to be
// left empty. Nothing when cancelled.
std::optional<AuditRange> askAuditRange(std::string_view title, Date today);

}  // namespace vemba::users
