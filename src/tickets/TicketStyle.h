#pragma once
// The fonts and pens a ticket prints with, from the settings as they stand: fonts 1-6 from
// [Font] (face, width, height, not scaled) and pens 1-3 of widths `CPEN1`-`CPEN3` (at least 1).

#include "app/Settings.h"
#include "print/FontStyle.h"

namespace vemba::tickets {

// REQUIRES: 1 <= n <= 6.
print::FontStyle ticketFont(const app::Settings& settings, int n);
// REQUIRES: 1 <= n <= 3.
print::PenSpec ticketPen(const app::Settings& settings, int n);

}  // namespace vemba::tickets
