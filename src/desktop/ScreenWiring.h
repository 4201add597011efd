#pragma once
// The one place where the main window's entries meet the screens that answer them. Each
// screen's code adds its line to wireScreens as the screen is built.

#include "desktop/CommandRunner.h"
#include "desktop/Services.h"

namespace vemba::desktop {

// Fills `screens` with every routine built so far. `services` outlive the table; the screens'
// table sessions join its open-table list while they are open.
void wireScreens(ScreenTable& screens, Services& services);

}  // namespace vemba::desktop
