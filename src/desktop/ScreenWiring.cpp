#include "desktop/ScreenWiring.h"

#include "close/ui/CloseScreens.h"
#include "desktop/DesktopPrograms.h"
#include "tickets/ScreenTicketPrinter.h"
#include "tickets/ui/DesktopTicketOptions.h"
#include "accounts/ui/BalanceScreens.h"
#include "accounts/ui/MoneyScreens.h"
#include "base/Cp874.h"
#include "codes/ui/CodeScreens.h"
#include "users/Administrators.h"
#include "users/ui/AuditListDialog.h"
#include "users/ui/UserScreens.h"
#include "weighing/ui/WeighingScreens.h"

namespace vemba::desktop {

codes::TableExtras codeTableExtras(int kind, app::Services& services) {
  if (kind != codes::kEmployee) return {};
  // A marked employee no longer signs in: the employee table keeps its last administrator.
  return {&users::mayMarkEmployee,
          {{text::th("ร&หัสผ่าน"), "password",
            [&services](storage::Table& employees) { users::PASSUSER(services, employees); }},
           {text::th("&อำนาจ"), "rights",
            [&services](storage::Table& employees) { users::TRUSTEE(services, employees); }}}};
}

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
    screens.set(command, [&services, kind = kind](int) {
      codes::runCodeTable(kind, services, codeTableExtras(kind, services));
    });
  }

  screens.set(C::AUDITLIST, [&services](int level) { users::AUDITLIST(level, services); });

  // The period calculation: with its dialog from the menu and the button bar, without it at
  // start-up.
  screens.set(C::CLOSECALC, [&services](int) { (void)close::runCloseCalc(services, true); });
  screens.quietPeriodSummary = [&services] { (void)close::runCloseCalc(services, false); };

  // The six weighing screens (rights 1-6), deposits and withdrawals (7, 8), stock
  // adjustments (9) and the balances: each screen checks its code fields with the code
  // browser's picker and prints its tickets and receipts with the ticket engine over its own
  // session.
  const yard::CodePickers pickers = [](yard::TableSession& tables) {
    return std::make_unique<codes::QtCodePicker>(tables);
  };
  const weighing::TicketPrinters printers = [&services](weighing::WeighingSession& session) {
    return std::make_unique<tickets::ScreenTicketPrinter>(services, tickets::desktopTicketOptions(),
                                                          session);
  };
  const Command weighings[] = {C::TRKPROC1, C::TRKPROC2, C::TRKPROC3,
                               C::TRKPROC4, C::TRKPROC5, C::TRKPROC6};
  for (int kind = 1; kind <= 6; ++kind) {
    screens.set(weighings[kind - 1], [&services, printers, pickers, kind](int) {
      weighing::TRKPROC(kind, services, printers, pickers);
    });
  }
  const std::pair<Command, int> documents[] = {{C::MNPROC1, 7}, {C::MNPROC2, 8}, {C::STKPROC, 9}};
  for (const auto& [command, kind] : documents) {
    screens.set(command, [&services, printers, pickers, kind = kind](int) {
      accounts::MNPROC(kind, services, printers, pickers);
    });
  }
  screens.set(C::COMSTATUS,
              [&services, pickers](int level) { accounts::COMSTATUS(level, services, pickers); });

  // EXIT is the main window's own.
}

}  // namespace vemba::desktop
