#include "desktop/ScreenWiring.h"

#include "close/ui/CloseScreens.h"
#include "desktop/DesktopPrograms.h"
#include "errors/ErrorHandler.h"
#include "tickets/ScreenTicketPrinter.h"
#include "tickets/ui/DesktopTicketOptions.h"
#include "accounts/ui/BalanceScreens.h"
#include "accounts/ui/MoneyScreens.h"
#include "codes/ui/CodeScreens.h"
#include "users/ui/AuditFileDialog.h"
#include "users/ui/AuditListDialog.h"
#include "weighing/ui/WeighingScreens.h"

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

void wireScreens(ScreenTable& screens, Services& services, errors::OpenTableList* openTables) {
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
    screens.set(command, [&services, kind = kind](int) { codes::runCodeTable(kind, services); });
  }

  screens.set(C::AUDITLIST, [&services](int level) {
    users::QtAuditFileChooser files;
    users::AUDITLIST(level, services, files);
  });

  // The period calculation: with its dialog from the menu and the button bar, without it at
  // start-up.
  screens.set(C::CLOSECALC, [&services](int) { periodSummary(services, true); });
  screens.quietPeriodSummary = [&services] { periodSummary(services, false); };

  // The six weighing screens (rights 1-6), deposits and withdrawals (7, 8) and stock
  // adjustments (9): each screen prints its tickets and receipts with the ticket engine over
  // its own session.
  auto screenServices = [&services, openTables]() {
    weighing::WeighingServices parts{services.config, services.clock, services.messages,
                                     services.sounds, services.files,  services.users,
                                     {},              openTables};
    errors::ErrorSink* sink = errors::installedErrorSink();
    if (sink == nullptr) return parts;  // no handler to report to: tickets are not printed
    auto& settings = services.settings();
    auto& paths = services.config.paths;
    parts.printers = [&services, &settings, &paths, sink](weighing::WeighingSession& session) {
      tickets::ScreenPrinting printing{
          settings, services.messages, services.player, services.printing, *sink, services.files,
          [&paths](std::string_view p) { return paths.resolve(p); }, tickets::desktopTicketOptions()};
      return std::make_unique<tickets::ScreenTicketPrinter>(std::move(printing), session);
    };
    return parts;
  };
  const Command weighings[] = {C::TRKPROC1, C::TRKPROC2, C::TRKPROC3,
                               C::TRKPROC4, C::TRKPROC5, C::TRKPROC6};
  for (int kind = 1; kind <= 6; ++kind) {
    screens.set(weighings[kind - 1], [screenServices, kind](int) {
      weighing::WeighingServices parts = screenServices();
      weighing::TRKPROC(kind, parts);
    });
  }
  const std::pair<Command, int> documents[] = {{C::MNPROC1, 7}, {C::MNPROC2, 8}, {C::STKPROC, 9}};
  for (const auto& [command, kind] : documents) {
    screens.set(command, [screenServices, kind = kind](int) {
      accounts::MoneyServices parts = screenServices();
      accounts::MNPROC(kind, parts);
    });
  }
  screens.set(C::COMSTATUS, [&services](int level) { accounts::COMSTATUS(level, services.users); });

  // EXIT is the main window's own.
}

}  // namespace vemba::desktop
