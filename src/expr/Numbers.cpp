/*
 * Implements the number rules of the formula language with C formatting and parsing and the
 * picture formatter. A value is cut to 15 significant digits by printing it in exponent form and
 * reading it back. Rounding and STR both go through picture::formatNumber with an all-nines mask
 * built from the width and decimals. VAL scans the numeric prefix by hand and hands only that
 * prefix to strtod.
 */
#include "expr/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/Picture.h"

namespace vemba::expr {

double atFifteenDigits(double value) {
  if (!std::isfinite(value) || value == 0) return value;
  char buf[48];
  // "%.14e" writes one digit before the point and 14 after, 15 significant digits in all: 2.675,
  // held as 2.67499999…, prints as 2.67500000000000e+00 and reads back as 2.675.
  std::snprintf(buf, sizeof buf, "%.14e", value);
  return std::strtod(buf, nullptr);
}

double wholePart(double value) { return std::trunc(atFifteenDigits(value)); }

double roundHalfAway(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) {
    // Negative decimals round a scaled value: -2 divides 1250 by 100 to get 12.5, which rounds to
    // 13 and comes back as 1300.
    const double unit = std::pow(10.0, -decimals);
    return roundHalfAway(value / unit, 0) * unit;
  }
  // At 1e15 and above a double has no decimal places left to round.
  if (std::fabs(value) >= 1e15) return value;
  decimals = std::min(decimals, 30);
  // Sixteen nines hold every whole part below 1e15, the only values that reach this point, and at
  // most 30 decimals are asked for.
  std::string mask(16, '9');
  if (decimals > 0) mask += '.' + std::string(static_cast<std::size_t>(decimals), '9');
  return std::strtod(picture::formatNumber(value, mask).c_str(), nullptr);
}

std::string strText(double value, int width, int decimals) {
  std::string mask;
  if (decimals > 0) {
    const int whole = width - decimals - 1;
    // When the width leaves no room for the point, as with width 3 and 3 decimals, the result is
    // all asterisks.
    if (whole < 0) return std::string(static_cast<std::size_t>(width), '*');
    mask = std::string(static_cast<std::size_t>(whole), '9') + '.' +
           std::string(static_cast<std::size_t>(decimals), '9');
  } else {
    mask = std::string(static_cast<std::size_t>(width), '9');
  }
  std::string out = picture::formatNumber(value, mask);
  if (out.find('*') != std::string::npos) out.assign(static_cast<std::size_t>(width), '*');
  return out;
}

double valOf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    number += text[i++];
    digits = true;
  }
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += text[i++];
      digits = true;
    }
  }
  // A lone sign or point, or text with no digits, gives 0 without calling strtod.
  if (!digits) return 0;
  return std::strtod(number.c_str(), nullptr);
}

bool sameNumber(double a, double b) {
  if (a == b) return true;
  // A relative tolerance: 0.1 + 0.2 and 0.3 differ by about 5.6e-17, well under 4e-15 × 0.3 =
  // 1.2e-15, so they count as equal.
  return std::fabs(a - b) <= 4e-15 * std::max(std::fabs(a), std::fabs(b));
}

}  // namespace vemba::expr
