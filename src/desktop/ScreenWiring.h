#pragma once
// The one place where the main window's entries meet the screens that answer them. Each
// screen's code adds its line to wireScreens as the screen is built.

#include "app/Services.h"
#include "codes/CodeBrowser.h"
#include "desktop/CommandRunner.h"
#include "desktop/Services.h"

namespace vemba::desktop {

// What the code table of `kind` gets beside the generic browser: the employee table keeps its
// last administrator (users::mayMarkEmployee) and its editor offers the password change and the
// rights editor; the other kinds get nothing.
codes::TableExtras codeTableExtras(int kind, app::Services& services);

// Fills `screens` with every routine built so far. `services` outlive the table; the screens'
// table sessions join its open-table list while they are open.
void wireScreens(ScreenTable& screens, Services& services);

}  // namespace vemba::desktop
