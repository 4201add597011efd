#pragma once
// A report of rows in columns: title lines, heading lines and footing lines (each a text that
// may depend on the page number), one row per record with a cell per column, grid lines drawn
// with a pen, fonts for the title, the headings and the body, margins in inches. It breaks pages
// when the rows reach the footings and repeats titles, headings and column headings on each page.
// When the columns in the body font are wider than the space between the margins, the three
// fonts shrink together until they fit, rather than the right-hand columns being cut off.

#include <functional>

#include "print/PrintJob.h"

namespace vemba::print {

struct ReportColumn {
  std::string heading;  // CP874
  int width = 10;       // in characters of the body font (digits or capital letters)
  Align align = Align::Left;
};

struct ReportLine {
  std::function<std::string(int page)> text;  // CP874; `page` counts from 1
  Align align = Align::Left;
};

struct ReportMargins {
  double left = 0.5, right = 0.5, top = 0.5, bottom = 0.5;  // inches
};

class ColumnarReport {
 public:
  std::vector<ReportLine> titles;    // in the title font
  std::vector<ReportLine> headings;  // in the heading font, under the titles
  std::vector<ReportLine> footings;  // in the heading font, at the foot of each page
  std::vector<ReportColumn> columns; // headings in the heading font, cells in the body font
  FontStyle titleFont, headingFont, bodyFont;
  PenSpec pen;
  bool gridLines = true;
  int columnGap = 4;  // dots between the text of neighbouring columns
  ReportMargins margins;

  // Prints every row: `nextRow` fills the cells of the next row and returns false when there
  // is none. Starts and ends its pages on `job` but does not end the job. Returns the number of
  // pages printed (at least one, with the headings, when there are no rows).
  int print(PrintJob& job, const std::function<bool(std::vector<std::string>& cells)>& nextRow) const;
};

}  // namespace vemba::print
