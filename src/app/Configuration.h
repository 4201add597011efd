#pragma once
// What start-up sets up before sign-in: the configuration file, the one path resolver every
// file open goes through, and the settings read from the file. The desktop program and
// vembactl both begin with loadConfiguration and pass the result on.

#include <filesystem>
#include <string_view>

#include "app/ConfigFile.h"
#include "app/Settings.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

namespace vemba::app {

struct Configuration {
  Settings settings;
  ConfigFile file;               // the configuration file in use (VARFILE, resolved)
  platform::PathResolver paths;  // drives and serial ports from the file's [Device]
};

// Start-up up to sign-in:
// - the configuration path is `argument` (the command line's, in the machine's encoding),
//   ".\VEMBA.INI" when empty, with ".ini" appended when it holds no "."; it is found like
//   every other path (relative to `currentFolder`, letter case ignored) and kept in VARFILE;
// - the process may keep at least 80 files open;
// - the settings are read (readSettings: defaults written back, the file written whole when
//   missing, the font check, conversions and clamps), with [Date] defaults from `clock`.
// Never fails: a file that cannot be read or written leaves the defaults in force, and
// file.writeStatus() says why it could not be written.
Configuration loadConfiguration(std::string_view argument, const platform::Clock& clock,
                                const std::filesystem::path& currentFolder,
                                const std::filesystem::path& homeFolder);

// $HOME, or nothing when it is not set.
std::filesystem::path homeFromEnvironment();

}  // namespace vemba::app
