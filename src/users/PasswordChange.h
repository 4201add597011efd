#pragma once
// The working values of the password change (`PASSUSER`) on the selected employee record: the
// old, new and repeated passwords and the one attempt the dialog allows.

#include <string>

#include "storage/Table.h"
#include "users/Employee.h"
#include "app/Services.h"

namespace vemba::users {

class PasswordChange {
 public:
  // Reads the current record of `employees` (shared-open, standing on the employee) and
  // remembers its stored `PASS_W`. Every reference must outlive this object.
  PasswordChange(app::Services& services, storage::Table& employees);

  bool loaded() const { return m_loaded; }

  // "  " + code + " - " + name, both trimmed.
  std::string title() const;

  // The three fields, six characters each.
  std::string oldPassword = std::string(6, ' ');
  std::string newPassword = std::string(6, ' ');
  std::string repeated = std::string(6, ' ');

  enum class Outcome {
    NotRepeated,  // new and repeated differ: nothing stored
    Changed,      // the new password is stored
    WrongOld,     // the old password does not match the stored one: nothing stored
    Failed,       // the record could not be written
  };

  // "&ตกลง", checked in this order: new ≠ repeated; the stored password is blank or deciphers
  // to the old one, then ENCRYPT(new) is stored in `PASS_W` under the record lock; otherwise
  // the old one is wrong. Each outcome beeps and shows its alert titled
  // "  ส่วนการกำหนดรหัสผ่าน". REQUIRES: no field is blank (the dialog refuses blank fields).
  Outcome accept();

 private:
  app::Services& m_services;
  storage::Table& m_employees;
  EmployeeRecord m_record;
  bool m_loaded = false;
};

}  // namespace vemba::users
