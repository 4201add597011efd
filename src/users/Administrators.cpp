/*
 * Checks that the employee table keeps at least one unmarked employee with a non-blank code and
 * level kTopLevel for kUsersRight. keepsAnAdministrator judges a proposed change to the current
 * record by scanning every other record. mayMarkEmployee asks it about setting the deletion mark
 * and shows the refusal.
 */
#include "users/Administrators.h"

#include "base/Cp874.h"
#include "users/Employee.h"
#include "users/Rights.h"

namespace vemba::users {

Result<bool> keepsAnAdministrator(storage::Table& employees, std::string_view trustee,
                                  bool deleted) {
  // If the proposed state is still an administrator, nothing is lost.
  if (!deleted && rightLevel(trustee, kUsersRight) == kTopLevel) return true;
  if (employees.eof()) return true;
  // A record that is no administrator now cannot take the last one away (and a yard that
  // has none must still be able to change its rights).
  auto storedMark = employees.deleted();
  if (!storedMark) return storedMark.status();
  auto stored = readEmployee(employees);
  if (!stored) return stored.status();
  // If the stored record is not an administrator now, the change cannot remove the last one.
  if (*storedMark || rightLevel(stored->trustee, kUsersRight) != kTopLevel) return true;
  // The current record number is kept so the scan skips the record being changed.
  const std::uint32_t changed = employees.recNo();
  bool kept = false;
  Status scanned = employees.scan([&](std::uint32_t recno) -> Status {
    // Once an administrator is found, the remaining records are passed over without being read.
    if (kept || recno == changed) return Status::ok();
    auto marked = employees.deleted();
    if (!marked) return marked.status();
    if (*marked) return Status::ok();
    auto record = readEmployee(employees);
    if (!record) return record.status();
    // An employee with a blank code does not count.
    if (!text::trim(record->code).empty() && rightLevel(record->trustee, kUsersRight) == kTopLevel) {
      kept = true;
    }
    return Status::ok();
  });
  if (!scanned) return scanned;
  return kept;
}

void refuseLosingTheLastAdministrator(Messages& messages, std::string_view title) {
  messages.alert(text::th("ไม่สามารถทำรายการนี้ได้ : ต้องมีผู้ใช้ที่เข้าโปรแกรมได้และมีอำนาจเต็มที่ (ระดับ 6) "
                          "ในส่วนตารางรหัสพนักงานอย่างน้อยหนึ่งคน"),
                 title);
}

bool mayMarkEmployee(storage::Table& employees, Messages& messages) {
  if (employees.eof()) return true;
  auto marked = employees.deleted();
  if (!marked || *marked) return true;  // unmarking never takes a sign-in away
  auto record = readEmployee(employees);
  // A read failure becomes a failed result, which leads to the "cannot save" alert instead of the
  // refusal.
  const Result<bool> kept = record ? keepsAnAdministrator(employees, record->trustee, true)
                                   : Result<bool>(record.status());
  if (kept && *kept) return true;
  const std::string title = text::th("กรุณายืนยันการทำงาน");
  if (kept) {
    refuseLosingTheLastAdministrator(messages, title);
  } else {
    messages.alert(text::th("ไม่สามารถบันทึกข้อมูลได้"), title);
  }
  return false;
}

}  // namespace vemba::users
