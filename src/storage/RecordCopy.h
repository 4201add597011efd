#pragma once
// A copy of one stored record, read without moving its table's current record: for lists that
// show a fixed set of rows (the audit list) while the table stays where the screen left it.
// Fields are read by number in the table's field layout; texts keep their stored bytes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Date.h"
#include "storage/DbfHeader.h"

namespace vemba::storage {

class RecordCopy {
 public:
  RecordCopy() = default;

  std::uint32_t recNo() const { return m_recno; }
  bool deleted() const { return !m_bytes.empty() && m_bytes[0] == '*'; }
  // The field's stored bytes (texts padded with blanks). REQUIRES: a field of the table read.
  std::string_view bytes(int field) const;
  double number(int field) const;
  Date date(int field) const;
  bool logical(int field) const;
  // The whole record as stored, deletion flag first.
  std::string_view record() const { return m_bytes; }

 private:
  friend class Table;
  const std::vector<FieldInfo>* m_fields = nullptr;
  std::uint32_t m_recno = 0;
  std::string m_bytes;
};

}  // namespace vemba::storage
