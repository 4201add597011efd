/*
 * Maps row numbers onto the table's order by moving the table itself. rowCount counts once and
 * caches the result. place steps with skip, either from an anchor (the last row placed or located)
 * or from the first row. position takes the anchor or asks the index for the record's ordinal. The
 * scope works through goFirst's soft seek of the prefix and inScope's key test, and invalidate
 * drops both the cached count and the anchor.
 */
#include "grid/TableRows.h"

#include <cstdlib>

namespace vemba::grid {

TableRows::TableRows(storage::Table& table, Cells cells)
    : m_table(table), m_cells(std::move(cells)) {}

void TableRows::setScope(std::string prefix) {
  m_scope = std::move(prefix);
  invalidate();
}

void TableRows::invalidate() {
  m_count = -1;
  m_anchorRow = -1;
  m_anchorRecno = 0;
}

bool TableRows::inScope() {
  if (m_table.eof()) return false;
  if (m_scope.empty()) return true;
  std::string key;
  bool included = false;
  if (m_table.order() == 0) return true;
  if (!check(m_table.index(m_table.order()).currentKey(key, included))) return false;
  return key.compare(0, m_scope.size(), m_scope) == 0;
}

Status TableRows::goFirst() {
  // The soft seek can land on a record past the scope's keys; inScope then rejects that record.
  if (m_scope.empty() || m_table.order() == 0) return m_table.goTop();
  return m_table.seek(m_scope, true);
}

std::int64_t TableRows::rowCount() {
  if (m_count >= 0) return m_count;
  if (m_scope.empty()) {
    // Every record has its entry in an order without a condition.
    const bool conditional =
        m_table.order() > 0 && !m_table.index(m_table.order()).header().forExpression.empty();
    if (!conditional) {
      auto n = m_table.recCount();
      if (!check(n.status())) return 0;  // counted again next time
      m_count = static_cast<std::int64_t>(*n);
      return m_count;
    }
  }
  // Walking moves the table, so the record it started on is restored even after a failed step.
  const std::uint32_t keep = m_table.recNo();
  std::int64_t n = 0;
  Status s = goFirst();
  for (; s && inScope(); s = m_table.skip()) ++n;
  const bool counted = check(s);
  check(m_table.goTo(keep));
  if (!counted) return n;  // what was counted; counted again next time
  m_count = n;
  return m_count;
}

void TableRows::standPastEnd() { check(m_table.goTo(0xFFFFFFFFu)); }

void TableRows::place(std::int64_t n) {
  if (n < 0 || n >= rowCount()) {
    standPastEnd();
    return;
  }
  // Without an order or a scope, row n is record n+1 (row 0 is record 1), so no stepping is
  // needed.
  if (m_table.order() == 0 && m_scope.empty()) {
    check(m_table.goTo(static_cast<std::uint32_t>(n + 1)));
  } else {
    // Step from the anchor when it is nearer than the top.
    std::int64_t from = 0;
    // The anchor is used only when it is nearer than the top. With the anchor at row 100, n=103
    // steps 3 from it, while n=40 steps 40 from the top because |40-100|=60 is not below 40. n=0
    // always starts from the top, and so does a failed goTo to the anchor record.
    if (m_anchorRow >= 0 && std::llabs(n - m_anchorRow) < n && m_table.goTo(m_anchorRecno)) {
      from = m_anchorRow;
    } else {
      check(goFirst());
    }
    if (n != from) check(m_table.skip(static_cast<long>(n - from)));
  }
  // Remembering the record just placed lets the next nearby place, or position() on this record,
  // skip the walk.
  m_anchorRow = n;
  m_anchorRecno = m_table.recNo();
}

GridRow TableRows::readRow(std::int64_t n) {
  const std::uint32_t keep = m_table.recNo();
  place(n);
  GridRow row;
  row.cells = m_cells(m_table);
  if (auto deleted = m_table.deleted(); check(deleted.status())) row.deleted = *deleted;
  // It goes back only when placing moved the table, so painting leaves the highlight's record
  // current.
  if (m_table.recNo() != keep) check(m_table.goTo(keep));
  return row;
}

std::int64_t TableRows::position() {
  if (m_table.eof()) return rowCount();
  const std::uint32_t current = m_table.recNo();
  if (m_anchorRow >= 0 && m_anchorRecno == current) return m_anchorRow;
  // Without an order, the row is the record number less one; record 7 is row 6.
  if (m_table.order() == 0) return static_cast<std::int64_t>(current) - 1;
  // Counted from the index: the entries before the current record's, less those before the
  // first row of the scope.
  if (!inScope()) return rowCount();
  auto at = m_table.rowInOrder();
  if (!check(at.status())) return rowCount();
  std::int64_t n = static_cast<std::int64_t>(*at);
  if (!m_scope.empty()) {
    Status s = goFirst();
    // goFirst moves the table, so the table goes back to current before either failure is checked.
    auto first = s ? m_table.rowInOrder() : Result<std::uint64_t>(s);
    check(m_table.goTo(current));
    if (!check(first.status())) return rowCount();
    n -= static_cast<std::int64_t>(*first);
  }
  m_anchorRow = n;
  m_anchorRecno = current;
  return n;
}

void TableRows::goTo(std::int64_t n) { place(n); }

void TableRows::top() { place(0); }

void TableRows::bottom() {
  const std::int64_t n = rowCount();
  place(n > 0 ? n - 1 : 0);
}

bool TableRows::seek(std::string_view key, bool soft) {
  if (m_table.order() == 0) return false;
  if (!check(m_table.seek(key, soft))) return false;
  const bool found = m_table.found();
  // A key found outside the scope counts as not found and leaves the table past the end, so
  // position() answers rowCount().
  if (!inScope()) {
    standPastEnd();
    return false;
  }
  m_anchorRow = -1;  // found by key: its row number is counted when asked
  return found;
}

}  // namespace vemba::grid
