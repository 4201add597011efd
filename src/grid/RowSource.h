#pragma once
// What a browse grid shows: rows in an order, one of which is current. Three sources share this
// contract: TableRows steps through an open table's order (a million records open and scroll at
// once, the grid asks only for the rows on screen), SnapshotRows holds the record numbers of an
// order read once and reads each row without moving the table, ListRows holds a small list in
// memory. Rows count from 0; the position rowCount() stands past the last row (an empty source
// stands there). All texts are CP874.
//
// The current row. For the table sources it is the table's current record: moving the grid's
// highlight moves the record, and after application code moves the record, the grid's REFRESH
// moves the highlight to it. When the current record is not among the rows (the table stands on
// its blank record, another station deleted it by packing, its key left the scope, or the rows
// were read before it was added), position() answers rowCount(): the grid then highlights
// nothing, and the next goTo, top or bottom stands on a row again.
//
// Failures. A source that cannot read (a damaged index, a file gone from the network drive)
// keeps going with what it has: an empty row, the row count it last knew, the place past the
// end. It records the first failure; the grid takes it after reading and shows it once, and
// headless callers may take it themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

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

  // The current row; rowCount() when past the last row or when the current record is not among
  // the rows.
  virtual std::int64_t position() = 0;

  // Makes row n current (n = rowCount() stands past the last row).
  virtual void goTo(std::int64_t n) = 0;

  // First and last row; an empty source stands past the end.
  virtual void top() { goTo(0); }
  virtual void bottom() {
    const std::int64_t n = rowCount();
    goTo(n > 0 ? n - 1 : 0);
  }

  // Moves to the first row whose key begins with `key`; true when there is one. When there is
  // none, `soft` stands on the first row whose key sorts after it (or past the end), otherwise
  // the position is past the end.
  virtual bool seek(std::string_view key, bool soft) = 0;

  // The first failure since the last take, and forgets it.
  std::optional<Status> takeFailure() {
    std::optional<Status> failure = std::move(m_failure);
    m_failure.reset();
    return failure;
  }
  bool failed() const { return m_failure.has_value(); }

 protected:
  // Records `s` when it is a failure and none is waiting to be taken; answers whether `s` held.
  bool check(const Status& s) {
    if (s) return true;
    if (!m_failure) m_failure = s;
    return false;
  }

 private:
  std::optional<Status> m_failure;
};

}  // namespace vemba::grid
