#pragma once
// The main window's menu tree as data: the top entries in order, each a drop-down of items,
// separators and sub-menus, every item with its status-bar message, the right it checks and
// the routine it starts. The window builds its menu bar from it (BUILDMENU).

#include <string>
#include <vector>

#include "desktop/Command.h"

namespace vemba::desktop {

struct MenuNode {
  enum class Kind { Item, Separator, Submenu };
  Kind kind = Kind::Item;
  std::string caption;  // CP874
  std::string message;  // CP874, shown in the status bar while the item is highlighted
  CommandEntry entry;   // Item: what it runs
  std::vector<MenuNode> children;  // Submenu: its items
};

struct MenuTop {
  std::string caption;
  std::string message;
  std::vector<MenuNode> items;  // empty for an entry without drop-down
  CommandEntry entry;           // what an entry without drop-down runs
};

// The whole tree, in order.
const std::vector<MenuTop>& menuTree();

}  // namespace vemba::desktop
