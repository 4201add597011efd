#pragma once
// Display formatting by a picture mask, as TRANSFORM does and as edit fields show their value:
// "999,999,999.999", "99.999", "999999", "@!", "!!!!!!" …

#include <string>
#include <string_view>

namespace vemba::picture {

// A number laid out in the mask: one digit per "9" (or "#"), "," shown only between digits,
// "." placing the decimals (rounded half away from zero), a leading "-" for negatives taking a
// digit position. A number with more integer digits than the mask holds gives asterisks across
// the mask's width (the "." kept). An empty mask gives the number's ordinary text.
std::string formatNumber(double value, std::string_view mask);

// A text laid out in the mask: "@!" upper-cases all, "!" positions upper-case one character,
// other positions copy; a mask function that is not known imposes nothing.
std::string formatText(std::string_view text, std::string_view mask);

}  // namespace vemba::picture
