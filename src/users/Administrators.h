#pragma once
// The yard must always keep someone who can manage its users: an employee who can sign in (the
// record carries no deletion mark) with level 6 for right 16, the employee table, from which
// passwords and rights are set. The rights editor and the employee table's delete-mark refuse a
// change that would leave nobody so.

#include <string_view>

#include "base/Messages.h"
#include "base/Status.h"
#include "storage/Table.h"

namespace vemba::users {

// Right 16 guards the employee table; level 6 there sets passwords and rights.
inline constexpr int kUsersRight = 16;

// False when the current record of `employees` is an administrator (no deletion mark, level 6
// for right 16) and would no longer be one with `trustee` and the deletion mark `deleted`, while
// no other record is one. True otherwise: a change to someone who is not an administrator now
// never takes the last one away. The table's position is kept. Fails when a record cannot be
// read.
Result<bool> keepsAnAdministrator(storage::Table& employees, std::string_view trustee,
                                  bool deleted);

// The refusal: "ไม่สามารถทำรายการนี้ได้ ..." naming what must remain, in an alert titled `title`.
void refuseLosingTheLastAdministrator(Messages& messages, std::string_view title);

// The employee table's guard on the deletion mark (the code browser asks it before marking):
// true when the current record of `employees` may be marked: the table stands past its end,
// the record is marked already (unmarking never takes a sign-in away), or another
// administrator remains. Otherwise shows the refusal titled "กรุณายืนยันการทำงาน" (or, when a
// record cannot be read, "ไม่สามารถบันทึกข้อมูลได้") and answers false.
bool mayMarkEmployee(storage::Table& employees, Messages& messages);

}  // namespace vemba::users
