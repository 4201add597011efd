#pragma once
// What a browse grid shows: the rows of one open table in its current order. The grid asks only
// for the rows it has on screen, so a table of a million records opens and scrolls at once. The
// table's current record follows the grid's highlight: moving the highlight moves the record,
// and after application code moves the record, the grid's REFRESH moves the highlight to it.
// Rows count from 0; the position rowCount() stands past the last row (an empty table stands
// there, on the blank record). All texts are CP874.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vemba::grid {

struct GridRow {
  std::vector<std::string> cells;  // in column order
  bool deleted = false;            // the record carries the deletion mark
};

class RowSource {
 public:
  virtual ~RowSource() = default;

  // The rows in the current order, deletion-marked ones included.
  virtual std::int64_t rowCount() = 0;

  // Row n's cells and deletion mark. Need not move the current record.
  // REQUIRES: 0 <= n < rowCount()
  virtual GridRow readRow(std::int64_t n) = 0;

  // The current row; rowCount() when past the last row.
  virtual std::int64_t position() = 0;

  // Makes row n current (n = rowCount() stands past the last row).
  virtual void goTo(std::int64_t n) = 0;

  // First and last row; an empty table stands past the end.
  virtual void top() { goTo(0); }
  virtual void bottom() {
    const std::int64_t n = rowCount();
    goTo(n > 0 ? n - 1 : 0);
  }

  // Moves to the first row whose key begins with `key`; true when there is one. When there is
  // none, `soft` stands on the first row whose key sorts after it (or past the end), otherwise
  // the position is past the end.
  virtual bool seek(std::string_view key, bool soft) = 0;
};

}  // namespace vemba::grid
