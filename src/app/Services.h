#pragma once
// What every subsystem reaches outside itself, made once at start-up (or by a test from
// recording doubles) and passed by reference to each screen and routine: the configuration with
// its settings and path resolver, the file layer tables are opened through, the message boxes
// and choosers, the sounds, the clock, printing, the error sink that hears of run-time failures,
// the program's list of open tables that each table session joins, and the session (who is
// signed in, with which rights, and whether the daily summary is due), which is made once at
// start-up and shared by every services object of the program. A subsystem takes its own
// extras (a serial port, a launcher) beside it. Every member is required.

#include <filesystem>
#include <string_view>

#include "app/Configuration.h"
#include "app/Session.h"
#include "app/Sounds.h"
#include "base/Messages.h"
#include "errors/ErrorSink.h"
#include "errors/OpenTableList.h"
#include "platform/Clock.h"
#include "storage/File.h"

namespace vemba::print {
class PrintService;  // print/PrintJob.h; printing sits above this folder and is only held here
}

namespace vemba::app {

struct Services {
  Configuration& config;
  storage::FileSystem& files;
  Messages& messages;  // boxes, questions and the file and folder choosers
  Sounds& sounds;
  const platform::Clock& clock;
  print::PrintService& printing;
  errors::ErrorSink& errors;
  errors::OpenTableList& openTables;
  Session& session;

  Settings& settings() const { return config.settings; }
  platform::PathResolver& paths() const { return config.paths; }

  // A setting's folder or file (`CDRV1` + "library\welcome.bmp") as a path of this machine,
  // names matched without regard to case.
  std::filesystem::path resolve(std::string_view path) const;
  // The tables folder `CDRV1` and a file in it.
  std::filesystem::path tablesFolder() const;
  std::filesystem::path tablesFile(std::string_view name) const;
  // The data folder `CDRV2`, the backup folder `CDRV3` and the work folder `CDRV4`.
  std::filesystem::path dataFolder() const;
  std::filesystem::path backupFolder() const;
  std::filesystem::path workFolder() const;
};

}  // namespace vemba::app
