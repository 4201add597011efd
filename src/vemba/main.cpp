// vemba [CONFIG]: the desktop program. The error handler is installed first; then the
// configuration file is read, the user signs in, the period summary runs when it is due, and
// the main window's message loop runs until the user leaves the program.

#include <QApplication>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Configuration.h"
#include "errors/ErrorHandler.h"
#include "errors/OpenTableList.h"
#include "desktop/Desktop.h"
#include "desktop/ScreenWiring.h"
#include "desktop/Services.h"
#include "desktop/StartUp.h"
#include "platform/Clock.h"
#include "platform/ProgramLauncher.h"
#include "platform/qt/QtSoundPlayer.h"
#include "app/Sounds.h"
#include "storage/PosixFileSystem.h"
#include "ui/QtErrorDialog.h"
#include "ui/QtMessages.h"
#include "ui/QtPrintService.h"
#include "ui/QtThai.h"
#include "users/Rights.h"

int main(int argc, char** argv) {
  using namespace vemba;
  QApplication application(argc, argv);  // takes the window system's own options out of argv
  QApplication::setApplicationName(QStringLiteral("vemba"));
  ui::installThaiTexts(application);

  std::unique_ptr<platform::Clock> clock = platform::clockFromEnvironment();
  platform::SystemLauncher launcher;
  ui::QtMessages messages;
  ui::QtErrorDialog errorDialog(launcher);
  errors::OpenTableList openTables;  // every screen's table session, for Error.log
  errors::ErrorHandler::Parts parts;
  parts.tables = &openTables;
  parts.dialog = &errorDialog;
  parts.messages = &messages;
  errors::ErrorHandler handler(*clock, std::move(parts));
  errors::ERRORSYS(&handler);

  const std::string argument = argc > 1 ? argv[1] : "";
  app::Configuration config = app::loadConfiguration(argument, *clock, std::filesystem::current_path(),
                                                     app::homeFromEnvironment());
  app::Settings& settings = config.settings;

  platform::QtSoundPlayer player;
  app::Sounds sounds(player, settings.CSYSSOUND, config.paths.resolve(platform::PathResolver::join(settings.CDRV1, "sounds")));
  storage::PosixFileSystem files;
  ui::QtPrintService printing(config.file.path());
  ui::QtRefresh refresh;
  app::Session session;  // who is signed in, from sign-in to the end
  users::Access access(session, messages);
  desktop::Services services{
      {config, files, messages, sounds, *clock, printing, handler, openTables, session},
      player, launcher, refresh, access};

  desktop::ScreenTable screens;
  desktop::wireScreens(screens, services);
  desktop::Desktop desktop(services, screens, &handler);
  for (const std::string& line : settings.unreadValues) messages.alert(line);
  const int code = desktop::runStartUp(desktop, settings, session, clock->today());
  errors::ERRORSYS(nullptr);
  return code;
}
