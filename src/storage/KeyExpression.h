#pragma once
// The seam between the storage engine and the formula language. Index keys are expressions of
// the formula language; the engine never evaluates one itself. A KeyCompiler turns a key text
// into a KeyExpression bound to one open table; evaluated, it reads that table's current
// record (and any other open table it names) and gives a typed value, which the engine encodes
// into index key bytes (KeyEncoding.h).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Date.h"
#include "base/Status.h"

namespace vemba::storage {

// The longest key an index can hold, in bytes.
inline constexpr std::uint16_t kMaxKeySize = 256;

class Table;

enum class KeyType : char { Character = 'C', Numeric = 'N', Date = 'D', Logical = 'L' };

// One evaluated key: only the member of the expression's type is meaningful. Kept between
// evaluations so that its text buffer is reused.
struct KeyValue {
  std::string text;
  double number = 0;
  Date date;
  bool logical = false;
};

class KeyExpression {
 public:
  virtual ~KeyExpression() = default;

  // Fixed once compiled: the result's type, and the key's length and decimals in the index
  // (for text the width of the result, for a number the field width and decimals, 8 for a
  // date, 1 for a logical).
  virtual KeyType type() const = 0;
  virtual std::uint16_t length() const = 0;
  virtual std::uint16_t decimals() const = 0;

  // Evaluates on the current record of the table it was compiled for. A failure (a record that
  // cannot be read, a value of another type) is returned, never thrown.
  virtual Status evaluate(KeyValue& out) = 0;
};

class KeyCompiler {
 public:
  virtual ~KeyCompiler() = default;

  // Compiles `text` (an index key such as "STAT+DTOS(DAYOUT)+TMOUT", or a condition) against
  // `table`, whose fields bare names refer to. Invalid when the text does not compile there.
  // The result reads `table`, which must outlive it.
  virtual Result<std::unique_ptr<KeyExpression>> compile(std::string_view text, Table& table) = 0;
};

}  // namespace vemba::storage
