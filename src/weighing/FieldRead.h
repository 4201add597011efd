#pragma once
// Fields of a table's current record by name, read and written, for tables the yard supplies: a field the table
// lacks reads as empty text, 0 or the empty date, so a kind that leaves a field out still
// computes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Date.h"
#include "base/Status.h"
#include "storage/Table.h"

namespace vemba::weighing {

Result<std::string> fieldText(storage::Table& table, std::string_view name);
Result<double> fieldNumber(storage::Table& table, std::string_view name);
Result<Date> fieldDate(storage::Table& table, std::string_view name);

// The same with a record that cannot be read taken as empty.
std::string textOf(storage::Table& table, std::string_view name);
double numberOf(storage::Table& table, std::string_view name);
Date dateOf(storage::Table& table, std::string_view name);
// Whether the current record carries the deletion mark (false when it cannot be read).
bool deletedOf(storage::Table& table);
// The number of records (0 when it cannot be counted).
std::uint32_t recordCount(storage::Table& table);

// Writes `value` into the field `name` of the record buffer; a field the table lacks is left
// out (ok), so a yard's table without it keeps working.
Status putField(storage::Table& table, std::string_view name, std::string_view value);
Status putField(storage::Table& table, std::string_view name, double value);
Status putField(storage::Table& table, std::string_view name, Date value);

// The width of the field, or `fallback` when the table lacks it.
std::size_t fieldWidth(storage::Table& table, std::string_view name, std::size_t fallback);

}  // namespace vemba::weighing
