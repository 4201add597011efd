/*
 * Turns records of the audit table into AuditRecord values and into the seven display cells, and
 * gives AuditRows the per-row conversion it hands to grid::SnapshotRows. Each row read goes
 * through copy(n), so record() and bytes() see the same snapshot order the grid shows, and both
 * pass a failed read's status on unchanged.
 */
#include "users/AuditRows.h"

#include "base/Cp874.h"

namespace vemba::users {

std::vector<std::string> auditCells(const AuditRecord& r) {
  return {r.date.toDmy(), r.time, r.ticket, r.staff, r.descrip, r.olddata, r.newdata};
}

AuditRecord auditRecord(const storage::Table& table, const storage::RecordCopy& copy) {
  AuditRecord r;
  r.deleted = copy.deleted();
  const auto& fields = table.fields();
  // Fields are matched by name, not position: a field with another name is skipped, and a missing
  // field leaves its member at its default.
  for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
    const storage::FieldInfo& f = fields[static_cast<std::size_t>(i)];
    if (f.name == "DATE") {
      r.date = copy.date(i);
      continue;
    }
    std::string* into = f.name == "TIME"      ? &r.time
                        : f.name == "TICKET"  ? &r.ticket
                        : f.name == "STAFF"   ? &r.staff
                        : f.name == "DESCRIP" ? &r.descrip
                        : f.name == "OLDDATA" ? &r.olddata
                        : f.name == "NEWDATA" ? &r.newdata
                                              : nullptr;
    if (into != nullptr) *into = text::trimRight(copy.bytes(i));
  }
  return r;
}

AuditRows::AuditRows()
    : grid::SnapshotRows([](const storage::Table& table, const storage::RecordCopy& copy) {
        return auditCells(auditRecord(table, copy));
      }) {}

Result<std::string_view> AuditRows::bytes(std::int64_t n) {
  auto read = copy(n);
  if (!read) return read.status();
  return (*read)->record();
}

Result<AuditRecord> AuditRows::record(std::int64_t n) {
  auto read = copy(n);
  if (!read) return read.status();
  return auditRecord(*table(), **read);
}

}  // namespace vemba::users
