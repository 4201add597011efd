/*
 * Resets one employee's password, and optionally rights, without a signed-in user. First the
 * request is checked. Then the employee table and the audit table are opened in one table session,
 * and the employee is sought by normalised code. The new rights are checked so that someone still
 * holds level 6 for right 16. Only then is the record locked, written, committed and unlocked.
 * After that, one audit row is added for each change. Because the audit rows come after the
 * commit, a failing audit row returns its error while the record already holds the new values.
 */
#include "users/UserReset.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/Cp874.h"
#include "platform/TextCipher.h"
#include "storage/SharedAccess.h"
#include "storage/Workspace.h"
#include "users/Administrators.h"
#include "users/AuditTrail.h"
#include "users/Employee.h"
#include "users/Rights.h"
#include "users/SignIn.h"
#include "yard/TableCatalog.h"
#include "yard/TableSession.h"

namespace vemba::users {
namespace {

using text::th;

Status invalid(std::string why) { return Status::error(StatusCode::Invalid, std::move(why)); }

// Lengths are counted untrimmed, against the stored field widths. A code of only blanks counts as
// empty, but its full length must still fit 15. A password of "  ab  " is six characters and is
// accepted. Rights, when given, must be one to kRightCount characters, each '0' to '6'. So "60"
// passes, while "" and "7" are rejected.
Status checkRequest(const UserResetRequest& r) {
  if (text::trim(r.code).empty()) return invalid("no employee code given");
  if (r.code.size() > kCodeWidth) return invalid("the employee code is longer than 15 characters");
  if (r.password.empty()) return invalid("no password given");
  if (r.password.size() > kPasswordWidth) return invalid("the password is longer than six characters");
  if (r.rights) {
    const std::string& d = *r.rights;
    if (d.empty() || d.size() > static_cast<std::size_t>(kRightCount)) {
      return invalid("the rights are one to thirty digits 0-6");
    }
    if (!std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '6'; })) {
      return invalid("the rights are one to thirty digits 0-6");
    }
  }
  return Status::ok();
}

// The stored rights string with the levels given laid over its first positions.
std::string newRights(const std::string& stored, const std::optional<std::string>& given) {
  if (!given) return stored;
  // Relies on checkRequest having capped the given digits at kRightCount. Each digit replaces the
  // value at its own index. For example, "60" over the stored values sets rights 1 and 2 and keeps
  // every later one.
  auto values = editableRights(stored);
  for (std::size_t i = 0; i < given->size(); ++i) values[i] = std::string(1, (*given)[i]);
  return joinRights(values);
}

}  // namespace

Result<UserResetDone> resetUser(app::Services& services, const std::filesystem::path& dataFolder,
                                const UserResetRequest& request) {
  // A malformed request returns here, before any table is opened.
  if (Status s = checkRequest(request); !s) return s;

  yard::TableSession tables(services);  // closes both tables when the reset ends
  storage::Workspace& workspace = tables.workspace();
  storage::SharedAccess& access = tables.access();

  // The employee table comes from the tables folder with its first index. The audit table comes
  // from dataFolder under kAuditAlias, so the row lambda can select it again by alias. Each
  // successful OPEN leaves its table selected, which is why selected() is read right after it.
  const yard::TableDef& employeeDef = yard::codeTable(3);
  if (!access.OPEN(services.tablesFolder().string(), employeeDef.name, employeeDef.indexes[0].key,
                   false, employeeDef.displayName, employeeDef.indexes[0].file)) {
    return Status::error(StatusCode::NotFound, "the employee table cannot be opened");
  }
  storage::Table& employees = *workspace.selected();
  const yard::TableDef& auditDef = yard::auditTable();
  if (!access.OPEN(dataFolder.string(), auditDef.name, auditDef.indexes[0].key, false,
                   auditDef.displayName, auditDef.indexes[0].file, kAuditAlias)) {
    return Status::error(StatusCode::NotFound, "the audit table cannot be opened");
  }
  storage::Table& audit = *workspace.selected();

  // Trailing blanks are dropped, the code is upper-cased and then padded to 15. So "ab " seeks
  // "AB" followed by 13 blanks. Leading blanks are kept, so " ab" seeks a different key.
  const std::string key = text::padRight(text::upper(text::trimRight(request.code)), kCodeWidth);
  if (Status s = employees.seek(key); !s) return s;
  // A seek that succeeds can still miss, so found() is checked separately.
  if (!employees.found()) {
    return Status::error(StatusCode::NotFound, "no employee " + text::trim(request.code));
  }
  auto before = readEmployee(employees);
  if (!before) return before.status();
  // The deletion mark is read before any write. A marked employee is recalled below so that they
  // can sign in again.
  auto marked = employees.deleted();
  if (!marked) return marked.status();

  UserResetDone done;
  done.code = text::trim(before->code);
  // When no rights are given, this equals the stored trustee string. In that case no rights row is
  // written.
  done.rights = newRights(before->trustee, request.rights);
  done.recalled = *marked;
  auto kept = keepsAnAdministrator(employees, done.rights, false);
  if (!kept) return kept.status();
  // This refusal, like every one before it, comes before the lock, so the record is untouched.
  if (!*kept) {
    return invalid("the rights given would leave nobody who signs in with level 6 for right 16");
  }

  // The employee's record, under its lock.
  Status s = employees.lockRecord();
  // Busy is retried every millisecond with no limit. Any other lock failure ends the reset before
  // a field is written.
  while (s.code() == StatusCode::Busy) {
    // Another station holds the record: wait for it, as the screens' record locks do.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s = employees.lockRecord();
  }
  if (!s) return s;
  const auto passField = employees.fieldIndex("PASS_W");
  const auto rightsField = employees.fieldIndex("TRUSTEE");
  // A missing field sets s, which skips the puts, the recall and the commit. The unlock below
  // still runs.
  if (!passField || !rightsField) s = invalid("the employee table has no PASS_W or TRUSTEE field");
  // passwordText normalises the password ("ab" → "AB    ") before ENCRYPT. This is the same form
  // USERCHK compares, so the new password signs in whatever case is typed.
  if (s) s = employees.putText(*passField, platform::ENCRYPT(passwordText(request.password)));
  if (s) s = employees.putText(*rightsField, done.rights);
  if (s && done.recalled) s = employees.recall();
  if (s) s = employees.commit();
  // The unlock runs whatever s holds. The first write error wins, and an unlock error is reported
  // only when the write succeeded.
  Status unlocked = employees.unlock();
  if (!s) return s;
  if (!unlocked) return unlocked;

  // The audit trail: one row per change.
  const std::string tag = done.code;
  // Once s has failed, later rows are skipped. Each row selects the audit alias again before
  // ADD_REC, then fills the new row with the trimmed code, the staff, the label and the old and
  // new texts.
  auto row = [&](const std::string& label, const std::string& oldText, const std::string& newText) {
    if (!s) return;
    if (!workspace.select(kAuditAlias) || !access.ADD_REC(0)) {
      s = Status::error(StatusCode::IoError, "no row could be added to the audit trail");
      return;
    }
    const DateTime now = services.clock.now();
    s = fillAuditRow(audit, now, {tag, request.staff, label, oldText, newText});
  };
  // The password row is always written. Its old text is empty and its new text is a fixed phrase,
  // so no password reaches the trail.
  row(th("รหัสผ่าน"), "", th("ตั้งรหัสผ่านใหม่"));
  // Giving the same digits as are stored writes no rights row.
  if (done.rights != before->trustee) row(th("อำนาจ"), before->trustee, done.rights);
  if (done.recalled) row(th("เครื่องหมายลบ"), th("ลบ"), th("ยกเลิก"));
  if (!s) return s;
  return done;
}

}  // namespace vemba::users
