#pragma once
// A browse grid's rows over an open table in its active order: the grid reads only the rows on
// screen, and the table's current record follows the grid's highlight. Rows are found by
// moving through the order from the last row this object placed, and a record's row is
// counted from the index, so a jump far away (the scroll thumb dragged to the middle of a
// huge table) reads whole index pages, not every record on the way.
// An optional key prefix limits the rows to those whose key begins with it (a picker's filter).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "storage/Table.h"
#include "grid/RowSource.h"

namespace vemba::grid {

class TableRows final : public RowSource {
 public:
  // The cells of the table's current record, in column order (CP874).
  using Cells = std::function<std::vector<std::string>(storage::Table&)>;

  // `table` must outlive this object.
  TableRows(storage::Table& table, Cells cells);

  // Limits the rows to the keys that begin with `prefix` (empty: every row). Needs an order.
  void setScope(std::string prefix);
  const std::string& scope() const { return m_scope; }

  // Forgets what was counted and placed: call after records were added or keys changed (the
  // grid's REFRESH does).
  void invalidate();

  std::int64_t rowCount() override;
  GridRow readRow(std::int64_t n) override;
  std::int64_t position() override;
  void goTo(std::int64_t n) override;
  void top() override;
  void bottom() override;
  bool seek(std::string_view key, bool soft) override;

 private:
  bool inScope();
  // Stands on row n (0-based) in the order; past the end when there is none. Keeps the anchor.
  void place(std::int64_t n);
  void standPastEnd();
  Status goFirst();

  storage::Table& m_table;
  Cells m_cells;
  std::string m_scope;
  std::int64_t m_count = -1;  // -1: not counted yet
  std::int64_t m_anchorRow = -1;
  std::uint32_t m_anchorRecno = 0;
};

}  // namespace vemba::grid
