/*
 * Keeps pointers to the registered sources and merges their tables on demand, renumbering the work
 * areas so they follow on from one source to the next.
 */
#include "errors/OpenTableList.h"

#include <algorithm>

namespace vemba::errors {

void OpenTableList::add(const OpenTables& source) {
  if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) {
    m_sources.push_back(&source);
  }
}

void OpenTableList::remove(const OpenTables& source) {
  std::erase(m_sources, &source);
}

std::vector<OpenTableInfo> OpenTableList::openTables() const {
  std::vector<OpenTableInfo> all;
  // Each source's areas are shifted by the sum of the highest areas of the sources before it:
  // sources with areas 1–3 and 1–2 give 1–3 and 4–5.
  int offset = 0;
  for (std::size_t i = 0; i < m_sources.size(); ++i) {
    int highest = 0;
    for (OpenTableInfo table : m_sources[i]->openTables()) {
      highest = std::max(highest, table.area);
      table.area += offset;
      table.selected = table.selected && i + 1 == m_sources.size();
      all.push_back(std::move(table));
    }
    offset += highest;
  }
  return all;
}

}  // namespace vemba::errors
