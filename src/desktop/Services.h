#pragma once
// What the desktop program hands to every screen it starts: the configuration and settings,
// the clock, the message boxes, the sounds, the file layer the tables are opened through, the
// launcher of other programs, printing, the sign-in state and the rights check. One Services
// object is made at start-up and lives until the program ends.

#include <filesystem>
#include <string_view>

#include "app/Configuration.h"
#include "base/Messages.h"
#include "platform/Clock.h"
#include "platform/ProgramLauncher.h"
#include "scale/Sounds.h"
#include "storage/File.h"
#include "print/PrintJob.h"
#include "ui/core/SystemRefresh.h"
#include "users/Rights.h"
#include "users/UserServices.h"

namespace vemba::desktop {

struct Services {
  app::Configuration& config;
  const platform::Clock& clock;
  Messages& messages;
  platform::SoundPlayer& player;
  scale::Sounds& sounds;
  storage::FileSystem& files;
  platform::ProgramLauncher& launcher;
  print::PrintService& printing;
  ui::SystemRefresh& refresh;
  users::UserServices& users;
  users::Access& access;

  app::Settings& settings() { return config.settings; }
  // `CDRV1` + "library\" + `name`, as a file of this machine.
  std::filesystem::path libraryFile(std::string_view name) const {
    return users.tablesFile("library\\" + std::string(name));
  }
};

}  // namespace vemba::desktop
