#pragma once
// The rows of the open `Audit` table in key order (date, time), as the audit list's grid and
// its print and copy read them. The record numbers in key order are read from the index once
// (and again on reload); a row's fields are read straight from the table file, so reading rows
// for the screen never moves the table.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Date.h"
#include "base/Status.h"
#include "storage/Table.h"
#include "grid/RowSource.h"

namespace vemba::users {

// One audit row as stored: texts with their trailing blanks removed.
struct AuditRecord {
  Date date;
  std::string time, ticket, staff, descrip, olddata, newdata;
  bool deleted = false;
};

class AuditRows final : public grid::RowSource {
 public:
  // `table` must stay open, with its index active, while the rows are used; reload() after it
  // is reopened or changed.
  AuditRows() = default;
  Status attach(storage::Table* table);
  void detach() {
    Status s = attach(nullptr);
    (void)s;
  }
  // Reads the order of the records again.
  Status reload();

  bool attached() const { return m_table != nullptr; }
  // The record of row n. REQUIRES: 0 <= n < rowCount().
  Result<AuditRecord> record(std::int64_t n);
  std::uint32_t recnoOf(std::int64_t n) const { return m_recnos[static_cast<std::size_t>(n)]; }
  // The stored bytes of row n (deletion flag first); valid until the next read.
  Result<std::string_view> bytes(std::int64_t n);
  storage::Table* table() const { return m_table; }

  // Cells: DATE as dd/mm/yyyy, TIME, TICKET, STAFF, DESCRIP, OLDDATA, NEWDATA.
  std::int64_t rowCount() override { return static_cast<std::int64_t>(m_recnos.size()); }
  grid::GridRow readRow(std::int64_t n) override;
  std::int64_t position() override;
  void goTo(std::int64_t n) override;
  bool seek(std::string_view key, bool soft) override;

 private:
  storage::Table* m_table = nullptr;
  std::vector<std::uint32_t> m_recnos;
  std::unordered_map<std::uint32_t, std::int64_t> m_rowOf;
  storage::RecordCopy m_copy;
};

// The cells of a record as the grid and the print show them.
std::vector<std::string> auditCells(const AuditRecord& record);

}  // namespace vemba::users
