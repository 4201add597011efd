#pragma once
// The audit list behind its window (`AUDITLIST`): the `Audit` table opened on its own, its rows
// for the grid, find (`AUDITFIND`), copy to a delimited text file (`AUDITSAVE`) and delete by
// date range (`AUDITDEL`). Printing is AuditReport.h. The window asks for the date range and
// the file; everything else, messages included, happens here.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/Date.h"
#include "base/Messages.h"
#include "platform/Clock.h"
#include "storage/SharedAccess.h"
#include "storage/Workspace.h"
#include "users/AuditRows.h"

namespace vemba::users {

// From and to, both included; a range whose start is after its end holds nothing.
struct AuditRange {
  Date from, to;
  bool contains(Date d) const { return from <= d && d <= to; }
};

// Who may use which button of the list: print, copy and delete need level 6 of the audit
// right; the navigation buttons, find and close every level that opens the list.
struct AuditButtons {
  bool print = false, copy = false, remove = false;
};
AuditButtons auditButtonsFor(int level);

class AuditList {
 public:
  // `workspace` and `access` are the list's own (no other table is open in them); `dataFolder`
  // is `CDRV2`, `backupFolder` `CDRV3`, both resolved. Everything must outlive the list.
  AuditList(storage::Workspace& workspace, storage::SharedAccess& access, Messages& messages,
            const platform::Clock& clock, std::filesystem::path dataFolder,
            std::filesystem::path backupFolder);

  // Opens `Audit` shared with its index and stands on the first row. On failure the open
  // routine has shown its message, every table is closed and the result is false.
  bool open();
  void close();

  AuditRows& rows() { return m_rows; }
  storage::Table* table() const;

  // `AUDITFIND`: from the row after the current one, the first row whose date (dd/mm/yyyy),
  // time, record, user, label, old and new value, joined and upper-cased, contain the trimmed
  // upper-cased text; the list stands there and the result is true. None up to the end:
  // "ไม่พบข้อมูลตามที่ระบุ !", back to the row where the search started, false. An empty text
  // finds nothing and says nothing.
  bool AUDITFIND(std::string_view text);

  // `AUDITSAVE` after the range was chosen: asks the messages' save chooser for the file (in the backup folder,
  // named after today, ddmmyyyy.TXT); a file that exists is overwritten only after "Yes" to
  // "บันทึกทับแฟ้ม <name> เดิม ?" (No is the default). Writes every row of the range,
  // delete-marked ones included, as delimited text (auditDelimited) and says
  // "ทำสำเนาบันทึกการแก้ไขแล้ว !". False when cancelled, refused or the file cannot be written
  // (the reason is shown).
  bool AUDITSAVE(const AuditRange& range);

  // `AUDITDEL` after the range was chosen: asks "คุณยืนยันการสั่งลบข้อมูลการแก้ไข ?" (No is the
  // default). On Yes closes the table, opens it exclusively (rebuilding its index), marks the
  // rows of the range, packs the table and says "ทำการลบบันทึกข้อมูลการแก้ไขแล้ว !"; when the
  // exclusive open is refused (another screen or station has the table open) the open
  // routine's message is shown and nothing is deleted. Either way the table is opened shared
  // again and the list stands on its first row. True when rows were deleted.
  bool AUDITDEL(const AuditRange& range);

 private:
  bool openAudit(bool exclusive);

  storage::Workspace& m_workspace;
  storage::SharedAccess& m_access;
  Messages& m_messages;
  const platform::Clock& m_clock;
  std::filesystem::path m_dataFolder;
  std::filesystem::path m_backupFolder;
  AuditRows m_rows;
};

// The rows of `range` as delimited text, one line per row ending in CR LF: every field in the
// table's order, separated by commas; texts in double quotes with trailing blanks removed,
// dates as yyyymmdd, numbers as written without leading blanks, logicals T or F.
Result<std::string> auditDelimited(AuditRows& rows, const AuditRange& range);

}  // namespace vemba::users
