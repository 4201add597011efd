#pragma once
// How the formula language reads, rounds and writes numbers. A double holds a little under 16
// significant decimal digits; every rule here reads a number at 15 significant digits first, so
// the binary noise of arithmetic (2.675 held as 2.67499…, 0.29 × 100 as 28.999…) never shows:
// rounding and cutting work on the decimal value a person wrote or expects.

#include <cstddef>
#include <string>
#include <string_view>

namespace vemba::expr {

// The longest text an expression may build (REPLICATE, SPACE, PADx, STR …); longer results are
// refused as a bad argument instead of exhausting memory on a mistyped form.
constexpr std::size_t kMaxTextLength = 65535;
// The range of a width or count that pads or repeats (ZERO, SPACE, PADx): a negative one
// gives an empty text, one past the longest text is refused.
constexpr long long kMaxWidth = static_cast<long long>(kMaxTextLength);

// The value read at 15 significant digits.
double atFifteenDigits(double value);

// The whole part, cut towards zero, of the value read at 15 significant digits.
double wholePart(double value);

// Rounded half away from zero to `decimals` places (negative: to tens, hundreds …).
double roundHalfAway(double value, int decimals);

// STR(value, width, decimals): right-aligned in `width` characters, rounded half away from zero
// to `decimals` places; width asterisks when it does not fit. REQUIRES: width and decimals >= 0.
std::string strText(double value, int width, int decimals);

// VAL(text): the number at the start of the text (after leading blanks): optional sign, digits,
// optional point and digits; 0 when there is none.
double valOf(std::string_view text);

// Equality of numbers as `=` and `==` see it: equal when they differ only by the rounding noise
// of a few operations (a relative difference below 4e-15).
bool sameNumber(double a, double b);

}  // namespace vemba::expr
