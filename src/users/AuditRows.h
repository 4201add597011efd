#pragma once
// The rows of the open `Audit` table in key order (date, time), as the audit list's grid and
// its print and copy read them: a snapshot of the order (grid::SnapshotRows), read again on
// reload, whose rows are read straight from the table file, so reading rows for the screen
// never moves the table.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Date.h"
#include "base/Status.h"
#include "grid/SnapshotRows.h"

namespace vemba::users {

// One audit row as stored: texts with their trailing blanks removed.
struct AuditRecord {
  Date date;
  std::string time, ticket, staff, descrip, olddata, newdata;
  bool deleted = false;
};

// Cells: DATE as dd/mm/yyyy, TIME, TICKET, STAFF, DESCRIP, OLDDATA, NEWDATA.
class AuditRows final : public grid::SnapshotRows {
 public:
  // attach() the open table, with its index active; reload() after it is reopened or changed.
  AuditRows();

  // The record of row n. REQUIRES: 0 <= n < rowCount().
  Result<AuditRecord> record(std::int64_t n);
  // The stored bytes of row n (deletion flag first); valid until the next read.
  Result<std::string_view> bytes(std::int64_t n);
};

// The audit record in a record copy of the audit table.
AuditRecord auditRecord(const storage::Table& table, const storage::RecordCopy& copy);

// The cells of a record as the grid and the print show them.
std::vector<std::string> auditCells(const AuditRecord& record);

}  // namespace vemba::users
