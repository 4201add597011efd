#pragma once
// What the period calculation works with, gathered in one place: the settings, the message
// boxes, the clock, the file layer, the three folders resolved to this machine, and the
// configuration file [Date] Active is written to.

#include <filesystem>

#include "app/ConfigFile.h"
#include "app/Settings.h"
#include "base/Messages.h"
#include "platform/Clock.h"
#include "storage/File.h"

namespace vemba::close {

struct CloseParts {
  app::Settings& settings;
  Messages& messages;
  const platform::Clock& clock;
  storage::FileSystem& fs;
  std::filesystem::path tablesFolder;  // `CDRV1`
  std::filesystem::path dataFolder;    // `CDRV2`
  std::filesystem::path workFolder;    // `CDRV4`
  app::ConfigFile* config = nullptr;   // none: [Date] Active changes in the settings only
};

}  // namespace vemba::close
