/*
 * Builds ticket fonts and pens from the settings' numbered text fields. The n-th face, width and
 * height strings are picked from parallel arrays at n - 1, then trimmed and parsed with no
 * scaling, while a pen takes only a width, raised to at least 1.
 */
#include "tickets/TicketStyle.h"

#include <algorithm>
#include <cstdlib>

#include "base/Cp874.h"

namespace vemba::tickets {
namespace {

// Parses with atoi after trimming, so a blank or non-numeric field gives 0 and "12abc" gives 12.
int number(const std::string& text) { return std::atoi(text::trim(text).c_str()); }

}  // namespace

print::FontStyle ticketFont(const app::Settings& s, int n) {
  const std::string* face[] = {&s.CFONT1, &s.CFONT2, &s.CFONT3, &s.CFONT4, &s.CFONT5, &s.CFONT6};
  const std::string* width[] = {&s.CWIDTH1, &s.CWIDTH2, &s.CWIDTH3,
                                &s.CWIDTH4, &s.CWIDTH5, &s.CWIDTH6};
  const std::string* height[] = {&s.CHEIGHT1, &s.CHEIGHT2, &s.CHEIGHT3,
                                 &s.CHEIGHT4, &s.CHEIGHT5, &s.CHEIGHT6};
  // n counts from 1, so n = 3 picks CFONT3, CWIDTH3 and CHEIGHT3.
  const auto i = static_cast<std::size_t>(n - 1);
  print::FontStyle font;
  font.face = text::trim(*face[i]);
  font.width = number(*width[i]);
  font.height = number(*height[i]);
  return font;
}

print::PenSpec ticketPen(const app::Settings& s, int n) {
  const std::string* width[] = {&s.CPEN1, &s.CPEN2, &s.CPEN3};
  print::PenSpec pen;
  // A blank, zero or negative width parses below 1 and becomes 1.
  pen.width = std::max(1, number(*width[static_cast<std::size_t>(n - 1)]));
  return pen;
}

}  // namespace vemba::tickets
