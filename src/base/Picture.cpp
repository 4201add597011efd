#include "base/Picture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/Cp874.h"

namespace vemba::picture {
namespace {

// A number as decimal digits, rounded half away from zero. A double carries a little under 16
// significant decimal digits, so the value is first read at 15 significant digits: 2.675 (held
// as 2.67499999…) and 0.1 + 0.2 (held as 0.30000000000000004) round the way a person expects.
struct Decimal {
  bool finite = true;
  bool negative = false;
  bool zero = true;      // the rounded value is zero
  std::string whole;     // integer digits without leading zeros; "" when the whole part is 0
  std::string fraction;  // exactly `decimals` digits
};

Decimal toDecimal(double value, int decimals) {
  Decimal d;
  if (!std::isfinite(value)) {
    d.finite = false;
    return d;
  }
  d.negative = std::signbit(value);
  // "d.dddddddddddddde±XX": 15 significant digits and the exponent.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 14);
  const int exponent = std::atoi(buf + 17);
  const long keep = static_cast<long>(exponent) + 1 + decimals;  // digits of value × 10^decimals

  // n = round(|value| × 10^decimals) as a digit string.
  std::string n;
  if (keep <= 0) {
    n.assign(1, keep == 0 && digits[0] >= '5' ? '1' : '0');
  } else if (keep >= static_cast<long>(digits.size())) {
    n = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
  } else {
    n = digits.substr(0, static_cast<std::size_t>(keep));
    if (digits[static_cast<std::size_t>(keep)] >= '5') {
      std::size_t i = n.size();
      while (i > 0 && n[i - 1] == '9') n[--i] = '0';
      if (i == 0) {
        n.insert(n.begin(), '1');
      } else {
        ++n[i - 1];
      }
    }
  }
  const auto places = static_cast<std::size_t>(decimals);
  if (n.size() <= places) n.insert(0, places + 1 - n.size(), '0');
  d.fraction = n.substr(n.size() - places);
  const std::string whole = n.substr(0, n.size() - places);
  const auto first = whole.find_first_not_of('0');
  d.whole = first == std::string::npos ? std::string() : whole.substr(first);
  d.zero = n.find_first_not_of('0') == std::string::npos;
  return d;
}

// The mask's "@…" functions (up to the first blank) and its template (after that blank).
struct Mask {
  std::string_view functions;
  std::string_view layout;
};

Mask splitMask(std::string_view mask) {
  if (mask.empty() || mask[0] != '@') return {{}, mask};
  const auto blank = mask.find(' ');
  if (blank == std::string_view::npos) return {mask.substr(1), {}};
  return {mask.substr(1, blank - 1), mask.substr(blank + 1)};
}

bool hasFunction(std::string_view functions, char f) {
  for (char c : functions) {
    if (c == f || (f >= 'A' && f <= 'Z' && c == f - 'A' + 'a')) return true;
  }
  return false;
}

bool isDigitPosition(char c) { return c == '9' || c == '#' || c == '*' || c == '$'; }

// What a digit position shows when it holds no digit.
char fillOf(char c) { return c == '*' || c == '$' ? c : ' '; }

// The number's ordinary text: all of its 15 significant digits, no padding, no trailing zeros.
std::string ordinaryText(double value) {
  if (!std::isfinite(value)) return "*";
  int exponent = 0;
  if (value != 0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    exponent = std::atoi(buf + 17);
  }
  const Decimal d = toDecimal(value, exponent >= 14 ? 0 : 14 - exponent);
  std::string out = d.negative && !d.zero ? "-" : "";
  out += d.whole.empty() ? "0" : d.whole;
  const auto last = d.fraction.find_last_not_of('0');
  if (last != std::string::npos) out += '.' + d.fraction.substr(0, last + 1);
  return out;
}

std::string leftJustified(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return s;
  return s.substr(first) + std::string(first, ' ');
}

std::string overflowed(std::string_view layout) {
  std::string out(layout);
  for (char& c : out) {
    if (isDigitPosition(c) || c == ',') c = '*';
  }
  return out;
}

}  // namespace

std::string formatNumber(double value, std::string_view mask) {
  const Mask m = splitMask(mask);
  const bool blankZero = hasFunction(m.functions, 'Z');
  const bool leftJustify = hasFunction(m.functions, 'B');

  std::size_t positions = 0;
  for (char c : m.layout) positions += isDigitPosition(c) ? 1 : 0;
  if (positions == 0) {
    std::string s = ordinaryText(value);
    if (blankZero && s == "0") return {};
    return s;
  }

  const std::size_t point = m.layout.find('.');
  const std::size_t intEnd = point == std::string_view::npos ? m.layout.size() : point;
  int decimals = 0;
  if (point != std::string_view::npos) {
    for (std::size_t i = point + 1; i < m.layout.size(); ++i) {
      decimals += isDigitPosition(m.layout[i]) ? 1 : 0;
    }
  }
  const Decimal d = toDecimal(value, decimals);
  if (!d.finite) return overflowed(m.layout);

  std::string out(m.layout);
  std::vector<bool> blankSlot(out.size(), false);
  // Integer part, right to left.
  std::size_t placed = 0;
  std::size_t zeroAt = std::string::npos;  // the rightmost integer digit position
  for (std::size_t i = intEnd; i-- > 0;) {
    const char c = m.layout[i];
    if (isDigitPosition(c)) {
      if (zeroAt == std::string::npos) zeroAt = i;
      if (placed < d.whole.size()) {
        out[i] = d.whole[d.whole.size() - 1 - placed++];
      } else {
        out[i] = fillOf(c);
        blankSlot[i] = true;
      }
    } else if (c == ',') {
      const bool between = placed > 0 && placed < d.whole.size();
      out[i] = between ? ',' : ' ';
      blankSlot[i] = !between;
    }
  }
  if (placed < d.whole.size()) return overflowed(m.layout);
  bool implicitZero = false;
  if (d.whole.empty() && zeroAt != std::string::npos) {
    out[zeroAt] = '0';
    blankSlot[zeroAt] = false;
    implicitZero = true;
  }
  if (d.negative && !d.zero) {
    std::size_t leftmost = std::string::npos;
    for (std::size_t i = 0; i < intEnd; ++i) {
      if (out[i] >= '0' && out[i] <= '9' && isDigitPosition(m.layout[i])) {
        leftmost = i;
        break;
      }
    }
    if (leftmost != std::string::npos && leftmost > 0 && blankSlot[leftmost - 1]) {
      out[leftmost - 1] = '-';
    } else if (implicitZero) {
      out[zeroAt] = '-';
    } else if (leftmost == std::string::npos && intEnd > 0 && blankSlot[intEnd - 1]) {
      out[intEnd - 1] = '-';
    } else {
      return overflowed(m.layout);
    }
  }
  // Fraction, left to right.
  std::size_t next = 0;
  for (std::size_t i = intEnd + 1; i < out.size(); ++i) {
    if (isDigitPosition(m.layout[i])) out[i] = d.fraction[next++];
  }

  if (blankZero && d.zero) return std::string(out.size(), ' ');
  if (leftJustify) return leftJustified(out);
  return out;
}

std::string formatText(std::string_view text, std::string_view mask) {
  const Mask m = splitMask(mask);
  const bool upperAll = hasFunction(m.functions, '!');
  const bool insertLiterals = hasFunction(m.functions, 'R');
  if (m.layout.empty()) return upperAll ? text::upper(text) : std::string(text);

  auto isPictureChar = [](char c) {
    return c == '9' || c == '#' || c == 'A' || c == 'N' || c == 'X' || c == 'L' || c == 'Y' ||
           c == '!';
  };
  std::string out;
  out.reserve(m.layout.size());
  std::size_t next = 0;  // the next character of the text
  for (char c : m.layout) {
    if (isPictureChar(c)) {
      char ch = next < text.size() ? text[next] : ' ';
      ++next;
      if ((c == '!' || upperAll) && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      out += ch;
    } else {
      out += c;
      // Without "@R" a literal stands in the place of the text's character at that position.
      if (!insertLiterals) ++next;
    }
  }
  return out;
}

}  // namespace vemba::picture
