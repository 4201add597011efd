#pragma once
// What the desktop program hands to the screens it starts: the program's services, and beside
// them what only the desktop needs (the sound player, the launcher of other programs, the
// window system's refresh, the rights check). One object is made at start-up and lives until
// the program ends.

#include <filesystem>
#include <string_view>

#include "app/Configuration.h"
#include "base/Messages.h"
#include "platform/Clock.h"
#include "platform/ProgramLauncher.h"
#include "app/Sounds.h"
#include "storage/File.h"
#include "print/PrintJob.h"
#include "ui/core/SystemRefresh.h"
#include "users/Rights.h"
#include "app/Services.h"

namespace vemba::desktop {

struct Services : app::Services {
  platform::SoundPlayer& player;
  platform::ProgramLauncher& launcher;
  ui::SystemRefresh& refresh;
  users::Access& access;

  // `CDRV1` + "library\" + `name`, as a file of this machine.
  std::filesystem::path libraryFile(std::string_view name) const {
    return tablesFile("library\\" + std::string(name));
  }
};

}  // namespace vemba::desktop
