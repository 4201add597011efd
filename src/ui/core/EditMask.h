#pragma once
// How an edit field reads its picture mask. A mask is "@" functions up to the first blank, then a
// template with one position per character ("@!", "@!S30", "999,999.99", "99/99/9999",
// "99999,!,9,9,999,999,999"); a mask that does not start with "@" is all template. Functions
// the field does not know ("@9") impose nothing.

#include <optional>
#include <string>
#include <string_view>

namespace vemba::ui {

struct EditMask {
  bool upper = false;  // "@!": letters are forced to upper case
  int scroll = 0;      // "@S30": the field shows 30 characters and scrolls inside them
  std::string layout;  // the template; empty when the mask has none

  static EditMask parse(std::string_view mask);

  // For numbers: digit positions before the ".", -1 when the template has no digit position
  // (no limit); digit positions after it; whether "," separates thousands.
  int integerDigits() const;
  int decimals() const;
  bool thousands() const;
};

// How far a text typed into a number field has got.
enum class EntryState { Invalid, Intermediate, Acceptable };

// Whether `text` may stand in a number field with this mask while it is typed: an optional "-",
// digits (and the thousands separators shown before editing), an optional "." and decimals. A
// "-" takes one of the integer digit positions, as it does when the number is shown.
EntryState numberEntryState(std::string_view text, const EditMask& mask);

// The number a typed text stands for; blanks and "," are ignored, "" and "-" are 0. Nothing when
// the text is not a number.
std::optional<double> parseNumber(std::string_view text);

// What a number field shows while it is edited: the number laid out in the template without
// thousands separators, trimmed ("1234.50"), so that typing replaces it cleanly.
std::string numberEditText(double value, const EditMask& mask);

// What a number field shows otherwise: the number in its picture, trimmed ("1,234.50").
std::string numberDisplayText(double value, const EditMask& mask);

}  // namespace vemba::ui
