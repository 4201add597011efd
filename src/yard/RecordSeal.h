#pragma once
// The seal over a weighing record's identity and weight fields (`DATA1`-`DATA3`), so that a
// record changed outside the program is recognised.

#include <cstdint>
#include <string>

#include "base/Date.h"
#include "base/Status.h"
#include "storage/Table.h"

namespace vemba::yard {

// The nine sealed fields. Character fields as stored, trailing blanks included.
struct SealedFields {
  std::string stat;
  std::string truck;
  std::string ticket;
  Date dayin;
  std::string tmin;
  double win = 0;
  Date dayout;
  std::string tmout;
  double wout = 0;
};

struct Seal {
  std::int64_t data1 = 0;  // the checksum
  std::int64_t data2 = 0;  // the random number
  std::int64_t data3 = 0;  // the keyed check value
};

inline constexpr std::int64_t kSealModulus = 63715;
inline constexpr std::int64_t kSealConstant = 86387;

// The sum of the CP874 byte values of the fields' texts, modulo 63715: character fields as
// given, the weights right-aligned in six characters, dates as dd/mm/yyyy (the empty date as
// "  /  /    ").
std::int64_t sealChecksum(const SealedFields& fields);

// A fresh seal: `random16` is a pseudo-random number 0-65535, `secondsOfDay` the seconds
// since midnight.
Seal makeSeal(std::int64_t checksum, std::uint16_t random16, int secondsOfDay);

// True when the stored triple belongs to a record with this checksum.
bool sealHolds(std::int64_t checksum, double data1, double data2, double data3);

// The nine sealed fields of `table`'s current record (the record buffer, so values just put
// and not yet committed count). Invalid when the table lacks one of them.
Result<SealedFields> readSealedFields(storage::Table& table);

// True when the current record's DATA1-DATA3 hold for its sealed fields. Invalid when the table
// lacks a sealed field or DATA1-DATA3.
Result<bool> recordSealHolds(storage::Table& table);

}  // namespace vemba::yard
