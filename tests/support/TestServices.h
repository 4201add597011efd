#pragma once
// The program's services for tests, made of recording doubles over a configuration and a clock
// the test owns: the files of this machine, messages recorded and answered from a script (or
// the test's own), sounds recorded and never heard (off unless the test turns them on), print
// jobs recorded, errors recorded, an open-table list and a session.

#include <string_view>

#include "app/Configuration.h"
#include "app/Services.h"
#include "app/Sounds.h"
#include "base/RecordingMessages.h"
#include "errors/OpenTableList.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "print/RecordingPrintJob.h"
#include "storage/PosixFileSystem.h"
#include "support/RecordingErrorSink.h"

namespace vemba::testing {

class TestServices {
 public:
  // `config`, `clock` and `messages` (when given: the test's own) must outlive the services.
  // The sounds play (to the recording player) from `CDRV1` + "sounds" as the settings stand
  // now, when `soundSwitch` is "Y", as [Misc] Sound would say.
  TestServices(app::Configuration& config, const platform::Clock& clock,
               Messages* messages = nullptr, std::string_view soundSwitch = "N")
      : sounds(player, soundSwitch, config.paths.resolve(config.settings.CDRV1 + "sounds")),
        services{config,       files,  messages != nullptr ? *messages : recorded,
                 sounds,       clock,  printing,
                 errors,       openTables, session} {}
  TestServices(const TestServices&) = delete;
  TestServices& operator=(const TestServices&) = delete;

  storage::PosixFileSystem files;
  RecordingMessages recorded;  // the messages, unless the test gave its own
  platform::RecordingSoundPlayer player;
  app::Sounds sounds;
  print::RecordingPrintService printing;
  RecordingErrorSink errors;
  errors::OpenTableList openTables;
  app::Session session;  // nobody signed in until the test says who
  app::Services services;
};

}  // namespace vemba::testing
