#pragma once
// Finding a merchant's row of a status day in the `status` ledger (index key
// "dtos(date)+code") and reading its money and stock columns.

#include <string>
#include <string_view>

#include "base/Date.h"
#include "base/Status.h"
#include "storage/Table.h"
#include "yard/Balances.h"

namespace vemba::weighing {

// The index key of (day, code): yyyymmdd followed by the code padded to the CODE field.
std::string statusKey(storage::Table& status, Date day, std::string_view code);

// Seeks the row of (day, code) exactly; true when the table now stands on it.
Result<bool> seekStatusRow(storage::Table& status, Date day, std::string_view code);

// The money and stock columns of the current row (a column the table lacks reads 0).
Result<yard::StatusColumns> readStatusColumns(storage::Table& status);

}  // namespace vemba::weighing
