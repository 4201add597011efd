/*
 * Implements the in-memory DataSource. Each table holds its records as vectors of values in field
 * order, each with a deleted flag, and keeps a 1-based cursor `recno` that append, go, set, read
 * and state all use. addTable also selects the new table. append fills any missing or empty value
 * with the field's blank and moves the cursor onto the new record. read and state treat a cursor
 * past the last record as end of file, where every field reads as its blank. Aliases and field
 * names match ignoring case, and the first match wins.
 */
#include "expr/MemoryTables.h"

#include "base/Cp874.h"

namespace vemba::expr {
namespace {

// The value a field reads when no record is current or a value is missing: a text field gives
// `width` blanks (width 10 gives ten spaces), a number 0, a date the empty date, a logical false;
// Kind::Empty falls through to an empty Value.
Value blank(const FieldDef& f) {
  switch (f.kind) {
    case Kind::Text:
      return Value::ofText(std::string(static_cast<std::size_t>(f.width), ' '));
    case Kind::Number:
      return Value::ofNumber(0);
    case Kind::Date:
      return Value::ofDate(Date());
    case Kind::Logical:
      return Value::ofLogical(false);
    case Kind::Empty:
      break;
  }
  return Value();
}

}  // namespace

TableId MemoryTables::addTable(std::string_view alias, std::vector<FieldDef> fields) {
  Table t;
  t.alias = std::string(alias);
  t.fields = std::move(fields);
  m_tables.push_back(std::move(t));
  // A table id is its index in m_tables, so the first table added gets index 0.
  const TableId id{static_cast<std::int32_t>(m_tables.size() - 1)};
  m_selected = id;
  return id;
}

void MemoryTables::append(TableId id, std::vector<Value> values, bool deleted) {
  Table& t = table(id);
  // resize drops values past the last field and pads short lists with empty Values, which the loop
  // then replaces with blanks.
  values.resize(t.fields.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i].isEmpty()) values[i] = blank(t.fields[i]);
  }
  t.records.push_back(Record{std::move(values), deleted});
  t.recno = static_cast<std::int64_t>(t.records.size());
}

void MemoryTables::set(TableId id, std::string_view field, Value value) {
  Table& t = table(id);
  const auto f = findField(id, field);
  t.records[static_cast<std::size_t>(t.recno - 1)].values[static_cast<std::size_t>(f->index)] =
      std::move(value);
}

void MemoryTables::go(TableId id, std::int64_t recno) {
  Table& t = table(id);
  const auto count = static_cast<std::int64_t>(t.records.size());
  // Any recno outside 1..count, including 0 or a negative one, becomes count + 1, the past-the-end
  // position.
  t.recno = recno >= 1 && recno <= count ? recno : count + 1;
}

void MemoryTables::setFound(TableId id, bool found) { table(id).found = found; }

std::optional<TableId> MemoryTables::findAlias(std::string_view alias) const {
  for (std::size_t i = 0; i < m_tables.size(); ++i) {
    if (text::equalsIgnoreCase(m_tables[i].alias, alias)) {
      return TableId{static_cast<std::int32_t>(i)};
    }
  }
  return std::nullopt;
}

std::optional<TableId> MemoryTables::selected() const { return m_selected; }

std::optional<FieldId> MemoryTables::findField(TableId id, std::string_view name) const {
  const Table& t = table(id);
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    if (text::equalsIgnoreCase(t.fields[i].name, name)) {
      return FieldId{id, static_cast<std::int32_t>(i)};
    }
  }
  return std::nullopt;
}

Status MemoryTables::read(FieldId field, Value& out) const {
  const Table& t = table(field.table);
  const auto i = static_cast<std::size_t>(field.index);
  // Past the end, recno - 1 would index beyond the records, so the field's blank is returned
  // instead.
  if (t.recno > static_cast<std::int64_t>(t.records.size())) {
    out = blank(t.fields[i]);
  } else {
    out = t.records[static_cast<std::size_t>(t.recno - 1)].values[i];
  }
  return Status::ok();
}

TableState MemoryTables::state(TableId id) const {
  const Table& t = table(id);
  const auto count = static_cast<std::int64_t>(t.records.size());
  const bool past = t.recno > count;
  TableState s;
  s.recno = t.recno;
  s.reccount = count;
  // deleted is read from a record only when one is current; past the end it is false, and bof is
  // true only for a table with no records.
  s.deleted = !past && t.records[static_cast<std::size_t>(t.recno - 1)].deleted;
  s.eof = past;
  s.bof = count == 0;
  s.found = t.found;
  return s;
}

}  // namespace vemba::expr
