/*
 * Converts field values between numbers or dates and their fixed-width record text. formatNumber
 * rounds to whole units of 10^-decimals and writes digits leftward from the right edge; numberText
 * wraps it in a Status. parseNumber and parseDate read values back, turning anything unreadable
 * into 0 or the empty date. formatDate writes yyyymmdd straight from the day number.
 */
#include "storage/FieldCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace vemba::storage::codec {
namespace {

// Indexed by the count of decimals; formatNumber admits at most 18.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                             1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

}  // namespace

bool formatNumber(double value, int width, int decimals, char* out) {
  if (!std::isfinite(value) || width <= 0 || decimals < 0 || decimals > 18) return false;
  const bool negative = value < 0;
  // Scaled magnitude, rounded half away from zero. The tiny relative nudge makes values such
  // as 2.675, stored as 2.67499999…, round as they are written.
  const double scaled = std::fabs(value) * kPow10[decimals];
  // Keeps the rounded unit count well inside the 64-bit integer it is cast to.
  if (scaled >= 9.2e18) return false;
  const double nudged = scaled + scaled * 4 * 2.220446049250313e-16;
  // -3.5 at 2 decimals: scaled 350, units 350, and the loop stores its digits lowest first as
  // "053".
  auto units = static_cast<std::uint64_t>(std::floor(nudged + 0.5));
  char digits[32];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units > 0);
  while (n <= decimals) digits[n++] = '0';  // at least one digit before the point
  // -0.004 at 2 decimals rounds to units 0, so it is written "0.00" without a sign.
  const bool isZero =
      n == decimals + 1 && std::all_of(digits, digits + n, [](char c) { return c == '0'; });
  const bool sign = negative && !isZero;
  const int needed = n + (decimals > 0 ? 1 : 0) + (sign ? 1 : 0);
  if (needed > width) return false;
  // Continuing -3.5 in width 6: '0', '5', the point before digit index 2, '3', then '-', then one
  // blank: " -3.50".
  int pos = width;
  for (int i = 0; i < n; ++i) {
    if (decimals > 0 && i == decimals) out[--pos] = '.';
    out[--pos] = digits[i];
  }
  if (sign) out[--pos] = '-';
  while (pos > 0) out[--pos] = ' ';
  return true;
}

Result<std::string> numberText(double value, int width, int decimals) {
  std::string out(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
  if (!formatNumber(value, width, decimals, out.data())) {
    return Status::error(StatusCode::Invalid, "number does not fit in " + std::to_string(width) +
                                                  "." + std::to_string(decimals));
  }
  return out;
}

double parseNumber(std::string_view b) {
  std::size_t i = 0;
  while (i < b.size() && b[i] == ' ') ++i;
  std::size_t e = b.size();
  while (e > i && b[e - 1] == ' ') --e;
  if (i == e) return 0;
  const char* first = b.data() + i;
  // from_chars does not take a leading '+', so it is skipped here.
  if (*first == '+') ++first;
  double v = 0;
  const auto r = std::from_chars(first, b.data() + e, v);
  // "nan", "inf" and numbers past the range of a double are no numbers a field can hold.
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return v;
}

Date parseDate(std::string_view b) {
  // Exactly eight ASCII digits, else the empty date; Date::fromYmd decides whether the numbers
  // form a real date.
  if (b.size() != 8) return Date();
  int v[8];
  for (int i = 0; i < 8; ++i) {
    const char c = b[static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return Date();
    v[i] = c - '0';
  }
  const int y = v[0] * 1000 + v[1] * 100 + v[2] * 10 + v[3];
  const int m = v[4] * 10 + v[5];
  const int d = v[6] * 10 + v[7];
  const auto date = Date::fromYmd(y, m, d);
  return date ? *date : Date();
}

void formatDate(Date date, char* out) {
  if (date.isEmpty()) {
    std::memset(out, ' ', 8);
    return;
  }
  // The civil date of the Julian day number in one step (Date's accessors each convert).
  const std::int64_t a = date.dayNumber() + 32044;
  const std::int64_t b = (4 * a + 3) / 146097;
  const std::int64_t c = a - 146097 * b / 4;
  const std::int64_t d = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * d / 4;
  const std::int64_t m = (5 * e + 2) / 153;
  const int day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  const int month = static_cast<int>(m + 3 - 12 * (m / 10));
  int year = static_cast<int>(100 * b + d - 4800 + m / 10);
  // Four digits from the right: only the year's last four digits are written.
  for (int i = 3; i >= 0; --i) {
    out[i] = static_cast<char>('0' + year % 10);
    year /= 10;
  }
  out[4] = static_cast<char>('0' + month / 10);
  out[5] = static_cast<char>('0' + month % 10);
  out[6] = static_cast<char>('0' + day / 10);
  out[7] = static_cast<char>('0' + day % 10);
}

}  // namespace vemba::storage::codec
