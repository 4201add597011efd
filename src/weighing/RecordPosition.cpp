/*
 * Builds the "Rec.:n/m" line and recounts the position only when it is unknown or the record has
 * changed since the last update.
 */
#include "weighing/RecordPosition.h"

#include "weighing/FieldRead.h"

namespace vemba::weighing {

std::string RecordPosition::update(storage::Table& t) {
  const long count = static_cast<long>(recordCount(t));
  if (t.eof()) {
    m_position = count + 1;
  } else if (m_position <= 0 || (m_recno != 0 && m_recno != t.recNo())) {
    // Walks back from the last record. With 10 records and the target third from the end, two
    // steps back give position 8; reaching the top without finding it gives 0.
    const std::uint32_t target = t.recNo();
    long back = 0;
    Status s = t.goBottom();
    while (s && !t.eof() && t.recNo() != target) {
      s = t.skip(-1);
      if (t.bof()) break;
      ++back;
    }
    const bool found = s && t.recNo() == target;
    Status returned = t.goTo(target);
    (void)returned;  // the record was current a moment ago; a failure shows on the next read
    m_position = found ? count - back : 0;
  }
  m_recno = t.eof() ? 0 : t.recNo();
  return "Rec.:" + std::to_string(m_position) + "/" + std::to_string(count);
}

}  // namespace vemba::weighing
