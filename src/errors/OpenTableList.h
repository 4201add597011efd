#pragma once
// Every place that holds tables open at a moment (each screen's table session while it lives),
// seen by the error handler as one list. The sources are listed in the order they joined, so the
// screen opened last comes last; their work areas are numbered on from those before them, and
// only the last source's selected table is marked as selected.

#include <vector>

#include "errors/OpenTables.h"

namespace vemba::errors {

class OpenTableList final : public OpenTables {
 public:
  OpenTableList() = default;
  OpenTableList(const OpenTableList&) = delete;
  OpenTableList& operator=(const OpenTableList&) = delete;

  // `source` must stay valid until it is removed. Adding one twice lists it once.
  void add(const OpenTables& source);
  void remove(const OpenTables& source);
  bool empty() const { return m_sources.empty(); }

  std::vector<OpenTableInfo> openTables() const override;

 private:
  std::vector<const OpenTables*> m_sources;
};

// Keeps `source` in `list` (when there is one) for as long as it lives.
class ListedTables {
 public:
  ListedTables(OpenTableList* list, const OpenTables& source) : m_list(list), m_source(source) {
    if (m_list != nullptr) m_list->add(m_source);
  }
  ~ListedTables() {
    if (m_list != nullptr) m_list->remove(m_source);
  }
  ListedTables(const ListedTables&) = delete;
  ListedTables& operator=(const ListedTables&) = delete;

 private:
  OpenTableList* m_list;
  const OpenTables& m_source;
};

}  // namespace vemba::errors
