#pragma once
// The rows of an open table as they stood when read: the record numbers of its active order
// (or of the file, without an order) are read once, and again on reload(); each row is read
// straight from the table file through a record copy, so painting the grid never moves the
// table and the rows stay put while another station appends. The current row is the table's
// current record; a record added since the last read is not among the rows. For lists that
// print or copy what is shown (the audit list) and for the report picker.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Status.h"
#include "grid/RowSource.h"
#include "storage/RecordCopy.h"
#include "storage/Table.h"

namespace vemba::grid {

class SnapshotRows : public RowSource {
 public:
  // The cells of one record, in column order (CP874).
  using Cells =
      std::function<std::vector<std::string>(const storage::Table&, const storage::RecordCopy&)>;

  explicit SnapshotRows(Cells cells) : m_cells(std::move(cells)) {}

  // Reads the rows of `table` (nullptr: none). `table` must stay open while attached.
  Status attach(storage::Table* table);
  void detach() { check(attach(nullptr)); }
  // Reads the order of the records again (after the table changed).
  Status reload();

  bool attached() const { return m_table != nullptr; }
  storage::Table* table() const { return m_table; }
  // The record number of row n. REQUIRES: 0 <= n < rowCount().
  std::uint32_t recnoOf(std::int64_t n) const { return m_recnos[static_cast<std::size_t>(n)]; }
  // Row n's record as stored; valid until the next read. REQUIRES: 0 <= n < rowCount().
  Result<const storage::RecordCopy*> copy(std::int64_t n);

  std::int64_t rowCount() override { return static_cast<std::int64_t>(m_recnos.size()); }
  // A row that cannot be read shows empty cells and records the failure.
  GridRow readRow(std::int64_t n) override;
  std::int64_t position() override;
  void goTo(std::int64_t n) override;
  // Seeks the table's active order; the row is the found record's, past the end when none.
  bool seek(std::string_view key, bool soft) override;

 private:
  Cells m_cells;
  storage::Table* m_table = nullptr;
  std::vector<std::uint32_t> m_recnos;
  std::unordered_map<std::uint32_t, std::int64_t> m_rowOf;
  storage::RecordCopy m_copy;
};

}  // namespace vemba::grid
