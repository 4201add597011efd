#pragma once
// The rounding and deduction helpers behind every amount of the yard: `XROUND` (amounts to the
// configured decimals), `STANG` (baht to quarters) and `DISC` (a chain of deductions). The same
// functions are offered to formulas, ticket forms and report layouts by these names
// (ProgramFunctions.h).

#include <string_view>

namespace vemba::app {
struct Settings;
}

namespace vemba::weighing {

// How amounts are rounded: the decimals of [Misc] Decimal (`CAMTFIX`) and the rule of
// [Calc] Decimal (`CDECCOR`).
struct AmountRules {
  int decimals = 2;
  // "Y": a fraction of at least 0.499999 rounds up, so a half that the binary arithmetic holds
  // as 0.4999999 still rounds up. Otherwise only a fraction above one half rounds up.
  bool halfUp = true;
};

// The rules the settings hold now: `CAMTFIX` (cut to 0-10) and `CDECCOR` ("Y", any case,
// blanks ignored, for halfUp).
AmountRules amountRules(const app::Settings& settings);

// `value` rounded to `decimals` places by the rule, the magnitude rounded and the sign put back
// (so -2.675 gives -2.68 with halfUp). The scaled value is read at 15 significant digits first,
// so noise of the arithmetic never decides; the result is rounded once more, half away from
// zero, to clear the noise of the division.
double XROUND(double value, int decimals, bool halfUp);
inline double XROUND(double value, const AmountRules& rules) {
  return XROUND(value, rules.decimals, rules.halfUp);
}

// A positive baht value rounded to quarters (25 satang), ties down: fractions up to 0.125 are
// dropped, up to 0.375 become 0.25, up to 0.625 become 0.5, up to 0.875 become 0.75, above
// that the next whole baht. Zero and negative values come back unchanged.
double STANG(double value);

// The total a chain of deductions takes off `value`. The chain is read left to right: digits
// and "." collect a number; "%" takes that percentage off what is left; "+" or "-" takes the
// number off as a fixed sum; other characters are ignored; a number left at the end is taken
// off as a fixed sum. An empty number counts 0. The total keeps the decimal places that
// `value` has at 15 significant digits (no binary noise of the subtractions). So 100 with "10%5" gives 15 (100 → 90 → 85),
// "5+3" gives 8, "10%10%" gives 19 and "" gives 0.
double DISC(double value, std::string_view chain);

}  // namespace vemba::weighing
