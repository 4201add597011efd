#include "desktop/ScreenWiring.h"

#include "close/ui/CloseScreens.h"
#include "desktop/DesktopPrograms.h"
#include "codes/ui/CodeScreens.h"
#include "users/ui/AuditFileDialog.h"
#include "users/ui/AuditListDialog.h"

namespace vemba::desktop {
namespace {

// `CLOSECALC(ask)` over the program's settings, folders and configuration file.
void periodSummary(Services& services, bool ask) {
  app::Settings& settings = services.settings();
  auto& paths = services.config.paths;
  close::CloseParts parts{settings,
                          services.messages,
                          services.clock,
                          services.files,
                          paths.resolve(settings.CDRV1),
                          paths.resolve(settings.CDRV2),
                          paths.resolve(settings.CDRV4),
                          &services.config.file};
  (void)close::runCloseCalc(parts, ask);
}

}  // namespace

void wireScreens(ScreenTable& screens, Services& services) {
  using C = Command;
  screens.set(C::PRINTERSETUP, [&services](int) { services.printing.PRINTERSETUP(); });
  screens.set(C::NOTEPAD, [&services](int) { startTextEditor(services.launcher, services.messages); });
  screens.set(C::CALC, [&services](int) { startCalculator(services.launcher, services.messages); });

  // The code tables, by code-table kind.
  const std::pair<Command, int> codeTables[] = {{C::POPCODE_FARMER, 1},
                                                {C::POPCODE_MERCHANT, 2},
                                                {C::POPCODE_EMPLOYEE, 3},
                                                {C::POPCODE_REPORT, 4},
                                                {C::POPCODE_PRODUCT, 5}};
  for (const auto& [command, kind] : codeTables) {
    screens.set(command, [&services, kind = kind](int) { codes::runCodeTable(kind, services.users); });
  }

  screens.set(C::AUDITLIST, [&services](int level) {
    users::QtAuditFileChooser files;
    auto& settings = services.settings();
    users::AUDITLIST(level, {settings, services.messages, services.clock, services.files,
                             services.config.paths.resolve(settings.CDRV2),
                             services.config.paths.resolve(settings.CDRV3), services.printing,
                             files});
  });

  // The period calculation: with its dialog from the menu and the button bar, without it at
  // start-up.
  screens.set(C::CLOSECALC, [&services](int) { periodSummary(services, true); });
  screens.quietPeriodSummary = [&services] { periodSummary(services, false); };

  // The screens of the other subsystems join here as they are built, one line each, e.g.
  //   screens.set(C::TRKPROC1, [&services](int) { weighing::TRKPROC(services, 1); });
  // EXIT is the main window's own.
}

}  // namespace vemba::desktop
