#pragma once
// The desktop's own programs that the menu and the button bar start without waiting for them:
// the calculator and a text editor with an empty page.

#include <optional>
#include <string>
#include <vector>

#include "base/Messages.h"
#include "platform/ProgramLauncher.h"

namespace vemba::desktop {

// A graphical text editor installed on this machine (started without a file it opens an empty
// page), from the usual ones; nothing when none is installed. `pathList` is the search path.
std::optional<std::vector<std::string>> textEditorCommand(const std::string& pathList);

// Starts the desktop's text editor ("NotePad"): a message when there is none or it will not
// start.
void startTextEditor(platform::ProgramLauncher& launcher, Messages& messages);
// Starts the desktop's calculator ("Calc"), likewise.
void startCalculator(platform::ProgramLauncher& launcher, Messages& messages);

}  // namespace vemba::desktop
