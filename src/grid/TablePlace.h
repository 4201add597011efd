#pragma once
// A table's current record, remembered to go back to after a look elsewhere: the record
// number, or the blank record past the end (which stays past the end even when another
// station appends meanwhile).

#include <cstdint>

#include "storage/Table.h"

namespace vemba::grid {

class TablePlace {
 public:
  explicit TablePlace(storage::Table& table)
      : m_table(table), m_recno(table.recNo()), m_pastEnd(table.eof()) {}

  // Stands on the remembered record again.
  Status restore() { return m_table.goTo(m_pastEnd ? 0 : m_recno); }

  std::uint32_t recNo() const { return m_recno; }
  bool pastEnd() const { return m_pastEnd; }

 private:
  storage::Table& m_table;
  std::uint32_t m_recno;
  bool m_pastEnd;
};

}  // namespace vemba::grid
