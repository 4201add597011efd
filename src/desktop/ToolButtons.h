#pragma once
// The main window's button bar as data: each button's bitmap in the yard's `library` folder,
// its status-bar message and tooltip, the right it checks, what it starts, and whether a gap
// opens a new group before it.

#include <string>
#include <vector>

#include "desktop/Command.h"

namespace vemba::desktop {

struct ToolButton {
  std::string bitmap;   // file name in library\ ("Report2.bmp")
  std::string message;  // CP874
  std::string tooltip;  // CP874
  CommandEntry entry;   // its caption is the tooltip
  bool startsGroup = false;
};

// The eleven buttons, left to right.
const std::vector<ToolButton>& toolButtons();

}  // namespace vemba::desktop
