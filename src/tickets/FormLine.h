#pragma once
// One line of a ticket form, taken apart by its columns (1-based):
//   1 section letter · 3-7 command (the fifth character of a text command is its font digit) ·
//   9-13 row · 15-19 column · 21-25 second row · 27-31 second column (hundredths of an inch) ·
//   21-200 the expression of a text or sum command · 33-200 the picture file of IMAGE.
// A line is read as its first 200 characters. Texts are CP874.

#include <optional>
#include <string>
#include <string_view>

namespace vemba::tickets {

inline constexpr std::size_t kFormLineWidth = 200;

enum class FormCommand {
  Text,     // FONTn, SAYRn: the text starts at the column
  TextEnd,  // SAYLn: the text ends at the column
  TextMid,  // SAYCn: the text is centred on the column
  Line,     // LINE1-LINE3, with pen 1-3
  Image,    // IMAGE
  PaperSize,  // PSIZE
  Sum,      // SUMnn, slot 01-20
  DetailLines,  // DTMAX: no effect on tickets
  Import,   // WMFIM, RAWIM: accepted, print nothing (no column can name their file)
  Unknown,
};

struct FormLine {
  char section = ' ';      // upper-cased
  std::string command;     // columns 3-7, upper-cased, as written
  FormCommand kind = FormCommand::Unknown;
  int font = 6;            // text commands: 4, 5 or 6
  int pen = 1;             // LINE1-LINE3
  int slot = 0;            // SUMnn: 1-20; 0 when the slot is no number 1-20
  std::string rowText, columnText, row2Text, column2Text;  // the position columns as written
  std::string expression;  // columns 21-200, right-trimmed
  std::string file;        // columns 33-200, trimmed
};

// Takes `raw` apart (only its first 200 characters count).
FormLine readFormLine(std::string_view raw);

// A position as written in its five columns: blanks read as 0, otherwise digits with at most
// one decimal point. Nothing for anything else (a sign, a letter, a second point).
std::optional<double> readPosition(std::string_view columns);

// A position in hundredths of an inch as printer dots: the whole part of p × dpi / 100.
int toDots(double hundredths, int dpi);

}  // namespace vemba::tickets
