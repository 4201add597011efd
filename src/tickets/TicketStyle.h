#pragma once
// The fonts and pens a ticket prints with, from the settings as they stand: fonts 1-6 from
// [Font] (face, width, height, not scaled) and pens 1-3 of widths `CPEN1`-`CPEN3` (at least 1).

#include "app/Settings.h"
#include "ui/core/FontStyle.h"

namespace vemba::tickets {

// REQUIRES: 1 <= n <= 6.
ui::FontStyle ticketFont(const app::Settings& settings, int n);
// REQUIRES: 1 <= n <= 3.
ui::PenSpec ticketPen(const app::Settings& settings, int n);

}  // namespace vemba::tickets
