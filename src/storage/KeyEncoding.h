#pragma once
// Index key bytes from key values: text padded or cut to the key size, numbers in the
// sortable Str() form, dates as yyyymmdd (blanks when empty), logicals as T/F.

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/KeyExpression.h"

namespace vemba::storage {

struct KeyFormat {
  KeyType type = KeyType::Character;
  std::uint16_t size = 0;
  std::uint16_t decimals = 0;
};

// Writes exactly format.size bytes into `out` (replacing its content). Invalid when a number
// does not fit the key's width.
Status encodeKey(const KeyFormat& format, const KeyValue& value, std::string& out);

// The number a numeric key stands for (for display and checks).
double decodeNumericKey(std::string_view key);

}  // namespace vemba::storage
