// TRKPROC: a weighing screen with the program's services: the kind's tables, the code picker,
// the truck prompt, the search list, the scale on its serial port and the ticket printer.

#include "weighing/ui/WeighingScreens.h"

#include "codes/ui/CodeScreens.h"
#include "platform/qt/QtSerialPort.h"
#include "scale/ScaleConfig.h"
#include "scale/ui/ReadWeight.h"
#include "ui/Dialog.h"
#include "weighing/ui/TruckPrompt.h"

namespace vemba::weighing {
namespace {

// The scale reading window on the configured port.
class SerialScale final : public WeightSource {
 public:
  SerialScale(const app::Settings& settings, platform::PathResolver& paths, Messages& messages,
              scale::Sounds& sounds)
      : m_settings(settings), m_paths(paths), m_messages(messages), m_sounds(sounds) {}
  std::optional<long long> READW(int /*which*/) override {
    platform::QtSerialPort port;
    const scale::ScaleSettings settings = scale::scaleSettings(m_settings, m_paths);
    return scale::READW(settings, {port, m_messages, m_sounds, nullptr}, ui::activeOwner());
  }

 private:
  const app::Settings& m_settings;
  platform::PathResolver& m_paths;
  Messages& m_messages;
  scale::Sounds& m_sounds;
};

}  // namespace

void TRKPROC(int kind, WeighingServices& services) {
  app::Settings& settings = services.config.settings;
  platform::PathResolver& paths = services.config.paths;
  const std::filesystem::path tables = paths.resolve(settings.CDRV1);
  WeighingSession session(kind, SessionParts{settings, services.messages, services.clock,
                                             services.files, tables,
                                             paths.resolve(settings.CDRV2), &services.config.file,
                                             &services.sounds});
  codes::CodeContext codeContext{services.users, session.workspace(), session.access()};
  codes::QtCodePicker picker(codeContext);
  SerialScale scale(settings, paths, services.messages, services.sounds);
  WeighingScreen screen(
      kind, ScreenParts{session, picker, services.printer, scale,
                        [](WeighingContext& c) { return GETTRUCK(c, true); },
                        [&services](ui::RowSource& rows) {
                          return chooseTicket(rows, services.messages);
                        },
                        services.files, tables.string(), &services.config.file});
  if (!screen.open()) return;
  showWeighingScreen(screen, services.users.tablesFile("library"));
  screen.close();
}

}  // namespace vemba::weighing
