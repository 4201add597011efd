/*
 * Reads fields out of a detached record copy. Table::copyRecord fills the copy's bytes and points
 * it at the table's field list, and the accessors slice those bytes by field offset and length and
 * decode them with the field codec.
 */
#include "storage/RecordCopy.h"

#include "storage/FieldCodec.h"
#include "storage/Table.h"

namespace vemba::storage {

std::string_view RecordCopy::bytes(int field) const {
  const FieldInfo& f = (*m_fields)[static_cast<std::size_t>(field)];
  return std::string_view(m_bytes).substr(f.offset, f.length);
}

double RecordCopy::number(int field) const { return codec::parseNumber(bytes(field)); }

Date RecordCopy::date(int field) const { return codec::parseDate(bytes(field)); }

bool RecordCopy::logical(int field) const {
  const std::string_view b = bytes(field);
  return !b.empty() && codec::parseLogical(b[0]);
}

Status Table::copyRecord(std::uint32_t recno, RecordCopy& into) {
  into.m_bytes.assign(m_dbf->recordLength(), ' ');
  if (Status s = m_dbf->readRecord(recno, into.m_bytes.data()); !s) return s;
  // The copy only points at the table's field list, so field reads need that list still alive.
  into.m_fields = &m_dbf->header().fields;
  into.m_recno = recno;
  return Status::ok();
}

}  // namespace vemba::storage
