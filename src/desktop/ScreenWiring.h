#pragma once
// The one place where the main window's entries meet the screens that answer them. Each
// screen's code adds its line to wireScreens as the screen is built.

#include "desktop/CommandRunner.h"
#include "desktop/Services.h"
#include "errors/OpenTableList.h"

namespace vemba::desktop {

// Fills `screens` with every routine built so far. `services` (and `openTables`, when given: the
// list the error log shows, which the screens join while they are open) outlive the table.
void wireScreens(ScreenTable& screens, Services& services,
                 errors::OpenTableList* openTables = nullptr);

}  // namespace vemba::desktop
