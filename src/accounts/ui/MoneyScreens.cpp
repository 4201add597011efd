// MNPROC and STKPROC: a money or stock screen with the program's services: the kind's tables,
// the code picker, the document pick list and the ticket printer.

#include "accounts/ui/MoneyScreens.h"

#include "codes/ui/CodeScreens.h"

namespace vemba::accounts {

void MNPROC(int kind, MoneyServices& services) {
  app::Settings& settings = services.config.settings;
  platform::PathResolver& paths = services.config.paths;
  const std::filesystem::path tables = paths.resolve(settings.CDRV1);
  weighing::WeighingSession session(
      kind, weighing::SessionParts{settings, services.messages, services.clock, services.files,
                                   tables, paths.resolve(settings.CDRV2), &services.config.file,
                                   &services.sounds});
  codes::CodeContext codeContext{services.users, session.workspace(), session.access()};
  codes::QtCodePicker picker(codeContext);
  const errors::ListedTables listed(services.openTables, session);
  const std::unique_ptr<weighing::TicketPrinter> printer = weighing::ticketPrinterFor(services, session);
  MoneyScreen screen(kind, MoneyScreenParts{session, picker, *printer,
                                            [&services](grid::RowSource& rows) {
                                              return chooseDocument(rows, services.messages);
                                            },
                                            services.files, tables.string()});
  if (!screen.open()) return;
  showMoneyScreen(screen, services.users.tablesFile("library"));
  screen.close();
}

}  // namespace vemba::accounts
