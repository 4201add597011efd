/*
 * Implements the amount helpers on doubles. XROUND and STANG first read the value at 15
 * significant digits. DISC walks the chain character by character and rounds the total to the
 * precision its input holds.
 */
#include "weighing/Rounding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Settings.h"
#include "expr/Numbers.h"
#include "base/Cp874.h"

namespace vemba::weighing {

AmountRules amountRules(const app::Settings& settings) {
  AmountRules rules;
  // A non-finite setting falls back to 2 places; any other value is clamped to 0-10 and truncated,
  // so 12 gives 10 and 2.7 gives 2.
  const double decimals = std::isfinite(settings.CAMTFIX) ? settings.CAMTFIX : 2;
  rules.decimals = static_cast<int>(std::clamp(decimals, 0.0, 10.0));
  rules.halfUp = text::upper(text::trimView(settings.CDECCOR)) == "Y";
  return rules;
}

double XROUND(double value, int decimals, bool halfUp) {
  if (!std::isfinite(value)) return value;
  decimals = std::clamp(decimals, 0, 10);
  const double scale = std::pow(10.0, decimals);
  const double scaled = expr::atFifteenDigits(std::fabs(value) * scale);
  double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  // With 2.675 at 2 places the scaled value is 267.5: half-up makes it 268 (2.68), and the other
  // rule keeps 267 (2.67).
  if (halfUp ? fraction >= 0.499999 : fraction > 0.5) whole += 1;
  const double magnitude = whole / scale;
  return expr::roundHalfAway(value < 0 ? -magnitude : magnitude, decimals);
}

double STANG(double value) {
  // The negated comparison also returns NaN unchanged.
  if (!(value > 0) || !std::isfinite(value)) return value;
  const double v = expr::atFifteenDigits(value);
  const double whole = std::floor(v);
  const double f = v - whole;
  if (f == 0) return value;
  double quarter = 1;
  if (f <= 0.125) {
    quarter = 0;
  } else if (f <= 0.375) {
    quarter = 0.25;
  } else if (f <= 0.625) {
    quarter = 0.5;
  } else if (f <= 0.875) {
    quarter = 0.75;
  }
  // 12.30 has fraction 0.3 and gives 12.25; 12.90 is past 0.875 and gives 13.
  return whole + quarter;
}

double DISC(double value, std::string_view chain) {
  const std::string_view steps = text::trimView(chain);
  double left = value;
  std::string number;
  auto take = [&number] {
    const double n = number.empty() ? 0 : expr::valOf(number);
    number.clear();
    return n;
  };
  for (char c : steps) {
    if ((c >= '0' && c <= '9') || c == '.') {
      number += c;
    } else if (c == '%') {
      // A percentage comes off what is left after the earlier steps: 200 with "2%3" loses 4, then
      // 3, a total of 7.
      left -= left * take() / 100;
    } else if (c == '+' || c == '-') {
      left -= take();
    }
  }
  left -= take();
  // The total cannot be more exact than `value`: cut it to the places `value` holds at 15
  // significant digits, so 1 % of 36,621 is 366.21, not 366.2099999999991.
  const double magnitude = std::fabs(value);
  // The integer digits of value: 36,621 has 5, so the total keeps 10 places; values below 1 count
  // as one digit and keep 14.
  const int whole = magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
  return expr::roundHalfAway(value - left, std::max(0, 15 - whole));
}

}  // namespace vemba::weighing
