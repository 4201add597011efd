/*
 * Holds rows in a vector in insertion order, with a position that goTo and seek set and that
 * position() answers; rowCount() means past the end.
 */
#include "grid/ListRows.h"

namespace vemba::grid {

void ListRows::add(std::string key, GridRow row) {
  m_rows.push_back({std::move(key), std::move(row)});
}

// For example, with 3 rows both goTo(-1) and goTo(9) stand at 3.
void ListRows::goTo(std::int64_t n) { m_position = n >= 0 && n < rowCount() ? n : rowCount(); }

bool ListRows::seek(std::string_view key, bool soft) {
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const std::string& k = m_rows[i].key;
    if (k.compare(0, key.size(), key) == 0) {
      m_position = static_cast<std::int64_t>(i);
      return true;
    }
    // A soft seek stops at the first larger key, so with unsorted keys it can miss a prefix match
    // further on.
    if (soft && k > key) {
      m_position = static_cast<std::int64_t>(i);
      return false;
    }
  }
  m_position = rowCount();
  return false;
}

}  // namespace vemba::grid
