#include "tickets/FormLine.h"

#include <cmath>

#include "base/Cp874.h"

namespace vemba::tickets {
namespace {

// Characters `from` (0-based) to `from + count` of the line, as far as it reaches.
std::string_view columns(std::string_view line, std::size_t from, std::size_t count) {
  // A line that ends before `from` gives an empty view, so short lines leave later fields blank
  // instead of failing.
  if (from >= line.size()) return {};
  return line.substr(from, count);
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    // Only ASCII letters change, so CP874 bytes stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The font of a text command's fifth character: "1" font 4, "2" font 5, anything else font 6.
int fontOf(std::string_view command) {
  // "SAYR1" has '1' at index 4 and gives font 4; a bare four-character "FONT" gives font 6.
  const char digit = command.size() > 4 ? command[4] : ' ';
  if (digit == '1') return 4;
  if (digit == '2') return 5;
  return 6;
}

int slotOf(std::string_view command) {
  const std::string_view digits = command.size() > 3 ? command.substr(3, 2) : std::string_view{};
  if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' ||
      digits[1] > '9') {
    return 0;
  }
  // "SUM07" gives 7, while "SUM25", or "SUM7" followed by a blank, gives 0.
  const int slot = (digits[0] - '0') * 10 + (digits[1] - '0');
  return slot >= 1 && slot <= 20 ? slot : 0;
}

}  // namespace

FormLine readFormLine(std::string_view raw) {
  // The offsets below are 0-based, so offset 2 is column 3.
  const std::string_view line = raw.substr(0, kFormLineWidth);
  FormLine f;
  f.section = line.empty() ? ' ' : upper(line.substr(0, 1))[0];
  f.command = upper(columns(line, 2, 5));
  f.rowText = std::string(columns(line, 8, 5));
  f.columnText = std::string(columns(line, 14, 5));
  f.row2Text = std::string(columns(line, 20, 5));
  f.column2Text = std::string(columns(line, 26, 5));
  f.expression = text::trimRight(columns(line, 20, kFormLineWidth));
  f.file = text::trim(columns(line, 32, kFormLineWidth));

  const std::string& c = f.command;
  if (startsWith(c, "FONT") || startsWith(c, "SAYR")) {
    f.kind = FormCommand::Text;
  } else if (startsWith(c, "SAYL")) {
    f.kind = FormCommand::TextEnd;
  } else if (startsWith(c, "SAYC")) {
    f.kind = FormCommand::TextMid;
  } else if (startsWith(c, "LINE1") || startsWith(c, "LINE2") || startsWith(c, "LINE3")) {
    f.kind = FormCommand::Line;
    // The prefix check guarantees c[4] is '1' to '3', so pen is 1 to 3.
    f.pen = c[4] - '0';
  } else if (startsWith(c, "IMAGE")) {
    f.kind = FormCommand::Image;
  } else if (startsWith(c, "PSIZE")) {
    f.kind = FormCommand::PaperSize;
  } else if (startsWith(c, "SUM")) {
    f.kind = FormCommand::Sum;
    f.slot = slotOf(c);
  } else if (startsWith(c, "DTMAX")) {
    f.kind = FormCommand::DetailLines;
  } else if (startsWith(c, "WMFIM") || startsWith(c, "RAWIM")) {
    f.kind = FormCommand::Import;
  }
  if (f.kind == FormCommand::Text || f.kind == FormCommand::TextEnd ||
      f.kind == FormCommand::TextMid) {
    f.font = fontOf(c);
  }
  return f;
}

std::optional<double> readPosition(std::string_view columns) {
  const std::string t = text::trim(columns);
  // Blank columns count as position 0, so an empty field is valid.
  if (t.empty()) return 0.0;
  bool point = false;
  bool digit = false;
  double value = 0;
  double scale = 1;
  // "12.5" builds 12, then adds 5 × 0.1. "1.2.3" and "-3" give nothing, and so does "." because no
  // digit was seen.
  for (char ch : t) {
    if (ch == '.') {
      if (point) return std::nullopt;
      point = true;
    } else if (ch >= '0' && ch <= '9') {
      digit = true;
      if (point) {
        scale /= 10;
        value += (ch - '0') * scale;
      } else {
        value = value * 10 + (ch - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return value;
}

// 150 hundredths at 203 dpi is 304.5 dots, which floors to 304.
int toDots(double hundredths, int dpi) {
  // The small allowance keeps a product such as 0.29 × 100 from losing a dot to binary noise.
  return static_cast<int>(std::floor(hundredths * dpi / 100.0 + 1e-9));
}

}  // namespace vemba::tickets
