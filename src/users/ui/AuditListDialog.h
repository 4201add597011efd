#pragma once
// The audit list screen (`AUDITLIST`) and the date range it asks for before printing, copying
// and deleting.

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/Settings.h"
#include "base/Messages.h"
#include "platform/Clock.h"
#include "storage/File.h"
#include "print/PrintJob.h"
#include "users/AuditList.h"

namespace vemba::users {

struct AuditListParts {
  const app::Settings& settings;  // report fonts and pens
  Messages& messages;
  const platform::Clock& clock;
  storage::FileSystem& fs;
  std::filesystem::path dataFolder;    // `CDRV2`, resolved
  std::filesystem::path backupFolder;  // `CDRV3`, resolved
  print::PrintService& print;
  AuditFileChooser& files;
};

// `AUDITLIST(level)`: opens `Audit` on its own (nothing happens when that fails: the open
// routine has said why) and shows "  บันทึกการแก้ไขข้อมูลการชั่ง": the grid of every row from
// the first, the buttons first row, last row, print, copy, delete and close, the search text
// and find. Below level 6 of the audit right, print, copy and delete are disabled. The table is
// closed when the window closes.
void AUDITLIST(int level, const AuditListParts& parts);

// The date range dialog titled `title`: from and to, both today to start with and neither to be
// left empty. Nothing when cancelled.
std::optional<AuditRange> askAuditRange(std::string_view title, Date today);

}  // namespace vemba::users
