/*
 * Reads and writes the fields of an employee record by name and opens the employee table for
 * look-ups. readEmployee and writeEmployeeField act on whichever record the caller's table stands
 * on. EmployeeLookup opens the table in a table session it owns, and that session lives exactly as
 * long as the lookup object.
 */
#include "users/Employee.h"

#include "storage/BusyRetry.h"
#include "yard/TableCatalog.h"

namespace vemba::users {
namespace {

Result<std::string> field(storage::Table& table, std::string_view name) {
  const auto index = table.fieldIndex(name);
  if (!index) return Status::error(StatusCode::Invalid, "Employee has no field " + std::string(name));
  auto value = table.text(*index);
  if (!value) return value.status();
  return std::string(*value);
}

}  // namespace

Result<EmployeeRecord> readEmployee(storage::Table& table) {
  EmployeeRecord record;
  // Fields are read in this order; the first missing or unreadable one ends the read with its
  // status, so no partly filled record is returned.
  for (auto [name, target] : {std::pair{"CODE", &record.code}, std::pair{"NAME", &record.name},
                              std::pair{"PASS_W", &record.password},
                              std::pair{"TRUSTEE", &record.trustee}}) {
    auto value = field(table, name);
    if (!value) return value.status();
    *target = std::move(*value);
  }
  return record;
}

Status writeEmployeeField(storage::Table& employees, std::string_view field, std::string_view value) {
  const auto index = employees.fieldIndex(field);
  // The field is looked up before locking, so a missing field fails without the record ever being
  // locked.
  if (!index) return Status::error(StatusCode::Invalid, "Employee has no field " + std::string(field));
  // Another station may hold the record for a moment: wait for it.
  Status locked = storage::retryWhileBusy(0, [&] { return employees.lockRecord(); });
  if (!locked) return locked;
  Status s = employees.putText(*index, value);
  if (s) s = employees.commit();
  // The unlock runs even when the write or commit failed, and their error takes precedence over
  // the unlock's status.
  Status unlocked = employees.unlock();
  return s ? unlocked : s;
}

EmployeeLookup::EmployeeLookup(app::Services& services)
    : m_services(services), m_tables(std::make_unique<yard::TableSession>(services)) {}

EmployeeLookup::~EmployeeLookup() = default;

storage::Table* EmployeeLookup::open() {
  const yard::TableDef& table = yard::codeTable(3);
  const yard::IndexDef& index = table.indexes.front();
  // Table and index come from the catalogue entry codeTable(3) and its first index; when OPEN
  // fails the caller gets nullptr.
  if (!m_tables->access().OPEN(m_services.tablesFolder().string(), table.name, index.key, false,
                               table.displayName, index.file)) {
    return nullptr;
  }
  return m_tables->workspace().selected();
}

}  // namespace vemba::users
