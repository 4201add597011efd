#pragma once
// What sign-in, the rights editor and the password change reach outside themselves: the
// settings (the tables folder `CDRV1`, the signed-in `CUSER` and `CTRUSTEE`), the path
// resolver that finds the yard's files, the file layer the tables are opened through, the
// message boxes and the sounds.

#include <filesystem>
#include <string_view>

#include "app/Settings.h"
#include "base/Messages.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "scale/Sounds.h"
#include "storage/File.h"

namespace vemba::users {

struct UserServices {
  app::Settings& settings;
  platform::PathResolver& paths;
  storage::FileSystem& files;
  Messages& messages;
  scale::Sounds& sounds;
  const platform::Clock* clock = nullptr;  // "today" for table headers; the system clock when null

  // `CDRV1` + `name` as a file of this machine ("library\welcome.bmp", "DocFile.TXT"), names
  // matched without regard to case.
  std::filesystem::path tablesFile(std::string_view name) const;
  // The tables folder `CDRV1` itself.
  std::filesystem::path tablesFolder() const;
};

}  // namespace vemba::users
