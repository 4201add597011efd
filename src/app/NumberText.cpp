/*
 * Converts numbers kept as text: textToNumber scans the leading number itself and parses exactly
 * that span, while numberToText prints whole numbers with no exponent and other numbers in their
 * shortest form.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vemba::app {

double textToNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // The sign is consumed here and applied after parsing, because the parsed span leaves it out.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t start = i;
  bool digits = false;
  auto skipDigits = [&] {
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) digits = true;
  };
  skipDigits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    skipDigits();
  }
  // A lone "-", a lone "." or an empty text gives 0.
  if (!digits) return 0;
  double value = 0;
  // Only the scanned span is parsed, so " -2.5kg" parses "2.5" and then returns -2.5.
  std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  return negative ? -value : value;
}

std::string numberToText(double number) {
  if (number == 0) return "0";  // also -0
  // Whole numbers below 1e15 in size are printed with %.0f, so -16 gives "-16". Any other number
  // takes to_chars' shortest round-trip form, so 0.1 gives "0.1".
  if (std::nearbyint(number) == number && std::fabs(number) < 1e15) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", number);
    return buffer;
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

}  // namespace vemba::app
