/*
 * Parses a scale port setting from fixed character positions into line settings and three frame
 * numbers. Each failure reports the whole text and the part that is wrong.
 */
#include "scale/PortSetting.h"

#include "base/Cp874.h"

namespace vemba::scale {
namespace {

// The number at 1-based positions [from, from + 2], blanks around it allowed; -1 when it is not
// a number.
int numberAt(std::string_view text, std::size_t from) {
  // from is 1-based, so from=13 reads the characters at indexes 12-14. Blanks are trimmed off the
  // ends, so "  5" gives 5 but "0 5" or "00x" gives -1.
  const std::string_view digits = text::trimView(text.substr(from - 1, 3));
  if (digits.empty()) return -1;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

Status invalid(std::string_view text, std::string_view what) {
  return Status::error(StatusCode::Invalid,
                       "scale port setting \"" + std::string(text) + "\": " + std::string(what));
}

}  // namespace

Result<PortSetting> parsePortSetting(std::string_view text) {
  if (text.size() < 23) return invalid(text, "shorter than 23 characters");
  PortSetting s;
  // Positions 2-11: for "09600,E,7,1,002,005,005" this is "9600,E,7,1".
  s.lineText = std::string(text.substr(1, 10));
  auto line = platform::parseLineSettings(s.lineText);
  if (!line) return invalid(text, line.status().message());
  s.line = *line;
  // For the example text these give start 2, head 5 and weight 5, so a frame is 10 characters.
  s.startChar = numberAt(text, 13);
  s.headLength = numberAt(text, 17);
  s.weightLength = numberAt(text, 21);
  // A -1 from numberAt is caught by these range checks, so non-digits fail here too.
  if (s.startChar < 0 || s.startChar > 255) {
    return invalid(text, "the start character (positions 13-15) is not a code 0-255");
  }
  if (s.headLength < 1) return invalid(text, "the head length (positions 17-19) is not 1 or more");
  if (s.weightLength < 1) {
    return invalid(text, "the weight length (positions 21-23) is not 1 or more");
  }
  return s;
}

}  // namespace vemba::scale
