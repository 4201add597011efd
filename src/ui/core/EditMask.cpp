/*
 * Reads picture masks and uses them for number fields. parse splits the "@" functions from the
 * template. integerDigits and decimals count '9' and '#' positions on either side of the '.', and
 * numberEntryState uses those counts as limits while the user types. parseNumber turns the typed
 * text into a double, and the two text functions format it through picture::formatNumber, with or
 * without thousands separators.
 */
#include "ui/core/EditMask.h"

#include <cstdlib>

#include "base/Cp874.h"
#include "base/Picture.h"

namespace vemba::ui {
namespace {

bool isDigitPosition(char c) { return c == '9' || c == '#'; }

}  // namespace

// For example, "@!S30 XXX" gives functions "!S30", layout "XXX", upper true and scroll 30. "@!"
// with no blank leaves the layout empty. "999.99" is all layout.
EditMask EditMask::parse(std::string_view mask) {
  EditMask m;
  if (mask.empty() || mask[0] != '@') {
    m.layout = std::string(mask);
    return m;
  }
  const auto blank = mask.find(' ');
  const std::string_view functions =
      mask.substr(1, blank == std::string_view::npos ? std::string_view::npos : blank - 1);
  if (blank != std::string_view::npos) m.layout = std::string(mask.substr(blank + 1));
  for (std::size_t i = 0; i < functions.size(); ++i) {
    const char f = functions[i];
    if (f == '!') {
      m.upper = true;
    } else if (f == 'S' || f == 's') {
      int width = 0;
      // The digits directly after S form the width. An "S" with no digits sets scroll to 0.
      while (i + 1 < functions.size() && functions[i + 1] >= '0' && functions[i + 1] <= '9') {
        width = width * 10 + (functions[++i] - '0');
      }
      m.scroll = width;
    }
    // Any other function ("@9", "@K" …) is not one the field knows: it imposes nothing.
  }
  return m;
}

int EditMask::integerDigits() const {
  int digits = 0;
  bool any = false;
  for (char c : layout) {
    if (c == '.') break;
    if (isDigitPosition(c)) {
      ++digits;
      any = true;
    }
  }
  // When no digit position stands before the '.', the whole layout is checked. ".99" gives 0 whole
  // digits, and only a layout with no digit position at all gives -1 (no limit).
  if (!any) {
    for (char c : layout) any = any || isDigitPosition(c);
    if (!any) return -1;
  }
  return digits;
}

int EditMask::decimals() const {
  const auto dot = layout.find('.');
  if (dot == std::string::npos) return 0;
  int digits = 0;
  for (std::size_t i = dot + 1; i < layout.size(); ++i) digits += isDigitPosition(layout[i]);
  return digits;
}

bool EditMask::thousands() const { return layout.find(',') != std::string::npos; }

EntryState numberEntryState(std::string_view text, const EditMask& mask) {
  const int maxWhole = mask.integerDigits();
  // A template without digit positions limits neither side.
  const int maxDecimals = maxWhole < 0 ? -1 : mask.decimals();
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  int whole = 0;
  int decimals = 0;
  bool dot = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      (dot ? decimals : whole) += 1;
    } else if (c == ',' && !dot) {
      continue;
    } else if (c == '.' && !dot && maxDecimals != 0) {
      dot = true;
    } else if (c == ' ') {
      // Trailing blanks only.
      for (; i < text.size(); ++i) {
        if (text[i] != ' ') return EntryState::Invalid;
      }
      break;
    } else {
      return EntryState::Invalid;
    }
  }
  // With "999.99", "-12" fits, but "-123" counts 3 + 1 = 4 > 3 and is Invalid.
  if (maxWhole >= 0 && whole + (negative ? 1 : 0) > maxWhole) return EntryState::Invalid;
  if (maxDecimals >= 0 && decimals > maxDecimals) return EntryState::Invalid;
  // "", "-" and "." are not wrong yet, only incomplete.
  if (whole + decimals == 0) return EntryState::Intermediate;
  return EntryState::Acceptable;
}

std::optional<double> parseNumber(std::string_view text) {
  std::string plain;
  for (char c : text) {
    if (c == ' ' || c == ',') continue;
    plain += c;
  }
  // These incomplete entries, which numberEntryState lets through, count as 0.
  if (plain.empty() || plain == "-" || plain == "." || plain == "-.") return 0.0;
  const char* begin = plain.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  // strtod must consume the whole text. The character check then refuses forms strtod would
  // accept, such as "1e5".
  if (end != begin + plain.size()) return std::nullopt;
  for (char c : plain) {
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;  // no "e", "inf"
  }
  return value;
}

std::string numberEditText(double value, const EditMask& mask) {
  std::string layout;
  for (char c : mask.layout) {
    if (c != ',') layout += c;
  }
  std::string shown = text::trim(picture::formatNumber(value, layout));
  // When the number overflows the template (the result shows '*'), it is formatted with an empty
  // picture instead.
  if (shown.find('*') != std::string::npos) shown = picture::formatNumber(value, "");
  return shown;
}

std::string numberDisplayText(double value, const EditMask& mask) {
  return text::trim(picture::formatNumber(value, mask.layout));
}

}  // namespace vemba::ui
