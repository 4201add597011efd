/*
 * Reads and writes fields of a table's current record by name, looking each name up with
 * fieldIndex. The Result forms pass a failed read on with its status. textOf, numberOf, dateOf,
 * deletedOf and recordCount turn failures into empty values, so their callers cannot tell a failed
 * read from an empty field.
 */
#include "weighing/FieldRead.h"

namespace vemba::weighing {

Result<std::string> fieldText(storage::Table& table, std::string_view name) {
  const auto field = table.fieldIndex(name);
  // A missing field is not an error: it gives success with empty text, whereas a failed read keeps
  // its status.
  if (!field) return std::string();
  auto value = table.text(*field);
  if (!value) return value.status();
  return std::string(*value);
}

Result<double> fieldNumber(storage::Table& table, std::string_view name) {
  const auto field = table.fieldIndex(name);
  if (!field) return 0.0;
  return table.number(*field);
}

Result<Date> fieldDate(storage::Table& table, std::string_view name) {
  const auto field = table.fieldIndex(name);
  if (!field) return Date();
  return table.date(*field);
}

std::string textOf(storage::Table& table, std::string_view name) {
  auto value = fieldText(table, name);
  // The text is moved out of the Result rather than copied.
  return value ? std::move(*value) : std::string();
}

double numberOf(storage::Table& table, std::string_view name) {
  auto value = fieldNumber(table, name);
  return value ? *value : 0.0;
}

Status putField(storage::Table& table, std::string_view name, std::string_view value) {
  const auto field = table.fieldIndex(name);
  return field ? table.putText(*field, value) : Status::ok();
}

Status putField(storage::Table& table, std::string_view name, double value) {
  const auto field = table.fieldIndex(name);
  return field ? table.putNumber(*field, value) : Status::ok();
}

Status putField(storage::Table& table, std::string_view name, Date value) {
  const auto field = table.fieldIndex(name);
  return field ? table.putDate(*field, value) : Status::ok();
}

std::size_t fieldWidth(storage::Table& table, std::string_view name, std::size_t fallback) {
  const auto field = table.fieldIndex(name);
  // This is the field's declared length, not the length of what the record holds: a CODE field 10
  // wide gives 10 even when it holds "A1".
  return field ? table.fields()[static_cast<std::size_t>(*field)].length : fallback;
}

Date dateOf(storage::Table& table, std::string_view name) {
  auto value = fieldDate(table, name);
  return value ? *value : Date();
}

bool deletedOf(storage::Table& table) {
  auto value = table.deleted();
  // A failed read gives false, so a record whose mark cannot be read is treated as not deleted.
  return value && *value;
}

std::uint32_t recordCount(storage::Table& table) {
  auto count = table.recCount();
  // A count that fails gives 0, the same as an empty table.
  return count ? *count : 0;
}

}  // namespace vemba::weighing
