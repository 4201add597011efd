#pragma once
// The working values of the rights editor (`TRUSTEE`) on the selected employee record: the
// thirty one-digit values, the dialog's title, and storing them back.

#include <array>
#include <string>

#include "storage/Table.h"
#include "users/Employee.h"
#include "users/Rights.h"
#include "app/Services.h"

namespace vemba::users {

class RightsEditor {
 public:
  // Reads the current record of `employees` (shared-open, standing on the employee). Every
  // reference must outlive the editor.
  RightsEditor(app::Services& services, storage::Table& employees);

  // Whether the record could be read (a table without the employee fields cannot).
  bool loaded() const { return m_loaded; }

  // "  " + code + " : " + name, both trimmed.
  std::string title() const;

  // The value of right `right` (1-30), as the dialog's field edits it.
  std::string& value(int right) { return m_values[static_cast<std::size_t>(right - 1)]; }

  // "&ตกลง": joins the thirty values into the rights string and stores it in `TRUSTEE` under
  // the record lock (waiting as long as another station holds it). When the employee is the
  // signed-in user, `CTRUSTEE` takes the new string at once. Refuses (with a message) a string
  // that would leave no employee who signs in with level 6 for right 16. On failure shows why
  // and returns false; the stored string is then unchanged.
  bool save();

 private:
  app::Services& m_services;
  storage::Table& m_employees;
  EmployeeRecord m_record;
  std::array<std::string, kRightCount> m_values;
  bool m_loaded = false;
};

}  // namespace vemba::users
