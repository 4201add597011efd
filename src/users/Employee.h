#pragma once
// The employee code table as sign-in and the rights and password screens use it: one record's
// `CODE`, `NAME`, `PASS_W` and `TRUSTEE`, read and written by field name.

#include <string>
#include <string_view>

#include "base/Status.h"
#include "storage/SharedAccess.h"
#include "storage/Table.h"
#include "storage/Workspace.h"
#include "yard/TableSession.h"

namespace vemba::users {

struct EmployeeRecord {
  std::string code;      // as stored, blank-padded
  std::string name;
  std::string password;  // `PASS_W` as stored (enciphered; blank = none set)
  std::string trustee;   // the rights string as stored
};

// The current record of an open `Employee` table. Invalid when a field is missing.
Result<EmployeeRecord> readEmployee(storage::Table& table);

// Stores `value` in the field `field` of the current record of `employees`: locks the record
// (waiting as long as another station holds it, as REC_LOCK(0) does), writes, commits and
// releases the lock. Fails without writing when the record cannot be locked or the field is
// missing.
Status writeEmployeeField(storage::Table& employees, std::string_view field, std::string_view value);

// The employee table opened shared into a table session of its own, for one look-up.
class EmployeeLookup {
 public:
  explicit EmployeeLookup(app::Services& services);
  ~EmployeeLookup();
  EmployeeLookup(const EmployeeLookup&) = delete;
  EmployeeLookup& operator=(const EmployeeLookup&) = delete;

  // Opens `CDRV1` + "Employee" with its index "Employee" on "code" (`OPEN`, which shows its
  // own message when it fails). The table, or nullptr.
  storage::Table* open();

 private:
  app::Services& m_services;
  std::unique_ptr<yard::TableSession> m_tables;
};

}  // namespace vemba::users
