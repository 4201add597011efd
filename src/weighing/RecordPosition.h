#pragma once
// The "Rec.:n/m" line of a record screen: where the shown record stands in the browsing order
// and how many records there are. The position is counted back from the last record, since the
// records a screen jumps to (a new one, an open ticket, a picked document) are the recent ones,
// and kept while the screen only steps from record to record.

#include <cstdint>
#include <string>

#include "storage/Table.h"

namespace vemba::weighing {

class RecordPosition {
 public:
  // The position and the line for the current record of `table` (count + 1 past the end).
  std::string update(storage::Table& table);
  // The screen moved by itself to `position`; the next update keeps it.
  void note(long position) {
    m_position = position;
    m_recno = 0;
  }
  // Forgets the position: the next update counts it again.
  void reset() { m_position = 0; }
  long position() const { return m_position; }

 private:
  long m_position = 0;
  std::uint32_t m_recno = 0;
};

}  // namespace vemba::weighing
