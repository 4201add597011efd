#pragma once
// Numbers kept as text in the configuration file: how they are read and how they are written.

#include <string>
#include <string_view>

namespace vemba::app {

// The number at the start of a text, as xBase VAL reads it: blanks, an optional sign, digits
// with at most one decimal point; reading stops at the first other character. A text with no
// digit there gives 0 ("abc" → 0, " 2.5kg" → 2.5, "-1.5" → -1.5).
double textToNumber(std::string_view text);

// The number's ordinary text form, without blanks: whole numbers without a decimal point
// ("4500", "-16"), others with the fewest digits that read back as the same number ("0.1").
std::string numberToText(double number);

}  // namespace vemba::app
