#pragma once
// A few rows held in memory, read once from wherever they came from (the trucks waiting for
// their weigh-out): nothing is read while the grid paints, and the current row is this
// object's own. Each row carries the key that seek looks for; the rows are kept in the order
// given, which should be the keys' order for a soft seek to mean anything.

#include <cstdint>
#include <string>
#include <vector>

#include "grid/RowSource.h"

namespace vemba::grid {

class ListRows : public RowSource {
 public:
  ListRows() = default;

  // Adds a row after the others.
  void add(std::string key, GridRow row);
  const std::string& keyOf(std::int64_t n) const { return m_rows[static_cast<std::size_t>(n)].key; }
  bool empty() const { return m_rows.empty(); }

  std::int64_t rowCount() override { return static_cast<std::int64_t>(m_rows.size()); }
  GridRow readRow(std::int64_t n) override { return m_rows[static_cast<std::size_t>(n)].row; }
  std::int64_t position() override { return m_position; }
  // A row outside the list stands past the end.
  void goTo(std::int64_t n) override;
  // The first row whose key begins with `key`; soft: else the first whose key sorts after it.
  bool seek(std::string_view key, bool soft) override;

 private:
  struct Row {
    std::string key;
    GridRow row;
  };
  std::vector<Row> m_rows;
  std::int64_t m_position = 0;
};

}  // namespace vemba::grid
