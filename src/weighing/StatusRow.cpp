/*
 * Builds the `status` ledger's index key from a status day and a merchant code, seeks that row,
 * and copies its seventeen money and stock columns into yard::StatusColumns. seekStatusRow builds
 * its key with statusKey, so the key it seeks has the same layout.
 */
#include "weighing/StatusRow.h"

#include <utility>

#include "base/Cp874.h"
#include "weighing/FieldRead.h"

namespace vemba::weighing {

std::string statusKey(storage::Table& status, Date day, std::string_view code) {
  // The code is padded to the table's own CODE width, so a short code still matches a stored key
  // with trailing blanks.
  return day.toYmd() + text::padRight(code, fieldWidth(status, "CODE", 10));
}

Result<bool> seekStatusRow(storage::Table& status, Date day, std::string_view code) {
  // A seek that fails returns its Status; otherwise found() says whether the key matched exactly.
  if (Status s = status.seek(statusKey(status, day, code)); !s) return s;
  return status.found();
}

Result<yard::StatusColumns> readStatusColumns(storage::Table& status) {
  yard::StatusColumns c;
  const std::pair<const char*, double*> columns[] = {
      {"M_BEG", &c.M_BEG}, {"M_IN", &c.M_IN},   {"M_OUT", &c.M_OUT}, {"M_BUY", &c.M_BUY},
      {"M_MOV", &c.M_MOV}, {"M_TRN", &c.M_TRN}, {"M_SCL", &c.M_SCL}, {"M_OTH", &c.M_OTH},
      {"M_SER", &c.M_SER}, {"M_INT", &c.M_INT}, {"P_BEG", &c.P_BEG}, {"P_IN", &c.P_IN},
      {"P_OUT", &c.P_OUT}, {"P_TRN", &c.P_TRN}, {"P_MOV", &c.P_MOV}, {"P_INC", &c.P_INC},
      {"P_ADJ", &c.P_ADJ}};
  // The first column that cannot be read ends the loop, and its status is returned instead of a
  // partly filled row.
  for (const auto& [name, member] : columns) {
    auto value = fieldNumber(status, name);
    if (!value) return value.status();
    *member = *value;
  }
  return c;
}

}  // namespace vemba::weighing
