/*
 * Turns a KeyValue into fixed-width key bytes whose byte order follows value order, and a numeric
 * key back into a number. Numeric keys start from formatNumber's right-aligned text, turn blanks
 * and the sign into '0', and for negatives replace each digit d by the byte 0x2C - d, which lies
 * below '0'.
 */
#include "storage/KeyEncoding.h"

#include <cstring>

#include "storage/FieldCodec.h"

namespace vemba::storage {

Status encodeKey(const KeyFormat& format, const KeyValue& value, std::string& out) {
  const std::size_t size = format.size;
  out.resize(size);
  char* p = out.data();
  switch (format.type) {
    case KeyType::Character: {
      const std::size_t n = std::min(size, value.text.size());
      std::memcpy(p, value.text.data(), n);
      std::memset(p + n, ' ', size - n);
      return Status::ok();
    }
    case KeyType::Date:
      if (size < 8) return Status::error(StatusCode::Invalid, "date key shorter than 8");
      codec::formatDate(value.date, p);
      std::memset(p + 8, ' ', size - 8);
      return Status::ok();
    case KeyType::Logical:
      std::memset(p, ' ', size);
      if (size > 0) p[0] = value.logical ? 'T' : 'F';
      return Status::ok();
    case KeyType::Numeric: {
      if (!codec::formatNumber(value.number, static_cast<int>(size), format.decimals, p)) {
        return Status::error(StatusCode::Invalid, "number does not fit the index key");
      }
      bool negative = false;
      for (std::size_t i = 0; i < size; ++i) {
        if (p[i] == ' ') {
          p[i] = '0';
        } else if (p[i] == '-') {
          p[i] = '0';
          negative = true;
        }
      }
      // -3.5 at width 6 and 2 decimals: " -3.50" becomes "003.50", then 2C 2C 29 '.' 27 2C; larger
      // magnitudes get smaller bytes and sort first, and every negative sorts below every
      // positive.
      if (negative) {
        for (std::size_t i = 0; i < size; ++i) {
          if (p[i] >= '0' && p[i] <= '9') p[i] = static_cast<char>(0x2C - (p[i] - '0'));
        }
      }
      return Status::ok();
    }
  }
  return Status::error(StatusCode::Invalid, "unknown key type");
}

double decodeNumericKey(std::string_view key) {
  std::string text(key);
  // A negative key always starts with 0x2C, because its first byte was a blank or the sign; a
  // positive key starts with a digit.
  const bool negative = !text.empty() && text[0] == 0x2C;
  if (negative) {
    for (char& c : text) {
      if (c >= 0x23 && c <= 0x2C) c = static_cast<char>('0' + (0x2C - c));
    }
  }
  const double v = codec::parseNumber(text);
  return negative ? -v : v;
}

}  // namespace vemba::storage
