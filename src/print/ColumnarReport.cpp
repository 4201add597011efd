#include "print/ColumnarReport.h"

#include <algorithm>
#include <cmath>

namespace vemba::print {
namespace {

int inches(double value, int dpi) { return static_cast<int>(std::lround(value * dpi)); }

// The text cut at its end until it fits `width` dots.
std::string fitted(const PrintJob& job, std::string text, const FontStyle& font, int width) {
  while (!text.empty() && job.textWidth(text, font) > width) text.pop_back();
  return text;
}

// The width of a column of `characters` characters: as many digits, or as many capital letters
// of average width, whichever is wider, so that a code or a name of that length fits as well as
// a number does.
int columnWidth(const PrintJob& job, int characters, const FontStyle& font) {
  static const std::string kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const auto n = static_cast<std::size_t>(std::max(characters, 0));
  const int digits = job.textWidth(std::string(n, '0'), font);
  const double capital = static_cast<double>(job.textWidth(kCapitals, font)) / kCapitals.size();
  return std::max(digits, static_cast<int>(std::ceil(capital * static_cast<double>(n))));
}

// The font made `factor` times its size (at least one unit).
FontStyle scaledFont(FontStyle font, double factor) {
  auto scale = [factor](int units) {
    if (units == 0) return 0;
    const int scaled = static_cast<int>(std::lround(units * factor));
    return scaled != 0 ? scaled : (units < 0 ? -1 : 1);
  };
  font.width = scale(font.width);
  font.height = scale(font.height);
  return font;
}

}  // namespace

int ColumnarReport::print(PrintJob& job,
                          const std::function<bool(std::vector<std::string>&)>& nextRow) const {
  const int left = inches(margins.left, job.dpiX());
  const int right = job.pageWidth() - inches(margins.right, job.dpiX());
  const int top = inches(margins.top, job.dpiY());
  const int bottom = job.pageHeight() - inches(margins.bottom, job.dpiY());

  // Column edges: each column is its text width plus the gap, the text inset by half the gap.
  FontStyle titleFont = this->titleFont;
  FontStyle headingFont = this->headingFont;
  FontStyle bodyFont = this->bodyFont;
  std::vector<int> edges;
  std::vector<int> widths;
  auto layColumns = [&] {
    edges.assign(1, left);
    widths.clear();
    for (const auto& column : columns) {
      const int width = columnWidth(job, column.width, bodyFont);
      widths.push_back(width);
      edges.push_back(edges.back() + width + columnGap);
    }
  };
  layColumns();
  // Columns wider than the page would be cut off: the fonts shrink together until they fit.
  for (int tries = 0; tries < 8 && edges.back() > right && edges.back() > left; ++tries) {
    const double factor = 0.98 * (right - left) / static_cast<double>(edges.back() - left);
    titleFont = scaledFont(titleFont, factor);
    headingFont = scaledFont(headingFont, factor);
    bodyFont = scaledFont(bodyFont, factor);
    layColumns();
  }
  const int inset = columnGap / 2;
  const int headingRow = job.lineHeight(headingFont) + columnGap;
  const int bodyRow = job.lineHeight(bodyFont) + columnGap;
  int footingHeight = 0;
  for (std::size_t i = 0; i < footings.size(); ++i) footingHeight += job.lineHeight(headingFont);
  const int rowsEnd = bottom - footingHeight;

  auto lineAt = [&](const ReportLine& line, int page, int y, const FontStyle& font) {
    const std::string text = line.text ? line.text(page) : std::string();
    const int x = line.align == Align::Left ? left : line.align == Align::Right ? right : (left + right) / 2;
    job.text(x, y, text, font, line.align);
    return y + job.lineHeight(font);
  };
  auto cellAt = [&](std::size_t c, int y, const std::string& text, const FontStyle& font) {
    const int x0 = edges[c] + inset;
    const int width = widths[c];
    const Align align = columns[c].align;
    const int x = align == Align::Left ? x0 : align == Align::Right ? x0 + width : x0 + width / 2;
    job.text(x, y + inset, fitted(job, text, font, width), font, align);
  };

  std::vector<std::string> cells;
  bool have = nextRow(cells);
  int page = 0;
  do {
    ++page;
    job.startPage();
    int y = top;
    for (const auto& line : titles) y = lineAt(line, page, y, titleFont);
    for (const auto& line : headings) y = lineAt(line, page, y, headingFont);
    if (!titles.empty() || !headings.empty()) y += job.lineHeight(bodyFont) / 2;

    const int tableTop = y;
    if (gridLines) job.line(edges.front(), y, edges.back(), y, pen);
    for (std::size_t c = 0; c < columns.size(); ++c) cellAt(c, y, columns[c].heading, headingFont);
    y += headingRow;
    if (gridLines) job.line(edges.front(), y, edges.back(), y, pen);

    bool first = true;
    while (have && (first || y + bodyRow <= rowsEnd)) {
      for (std::size_t c = 0; c < columns.size(); ++c) {
        cellAt(c, y, c < cells.size() ? cells[c] : std::string(), bodyFont);
      }
      y += bodyRow;
      if (gridLines) job.line(edges.front(), y, edges.back(), y, pen);
      first = false;
      cells.clear();
      have = nextRow(cells);
    }
    if (gridLines) {
      for (int x : edges) job.line(x, tableTop, x, y, pen);
    }

    int fy = rowsEnd;
    for (const auto& line : footings) fy = lineAt(line, page, fy, headingFont);
    job.endPage();
  } while (have);
  return page;
}

}  // namespace vemba::print
