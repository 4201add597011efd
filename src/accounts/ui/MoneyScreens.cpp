// MNPROC and STKPROC: a money or stock screen with the program's services: the kind's tables,
// the code picker, the document pick list and the ticket printer.

#include "accounts/ui/MoneyScreens.h"

namespace vemba::accounts {

void MNPROC(int kind, app::Services& services, const weighing::TicketPrinters& printers,
            const yard::CodePickers& pickers) {
  weighing::WeighingSession session(kind, services);
  const std::unique_ptr<yard::CodePicker> picker = pickers(session.tables());
  const std::unique_ptr<weighing::TicketPrinter> printer =
      weighing::ticketPrinterFor(printers, session);
  MoneyScreen screen(kind, MoneyScreenParts{session, *picker, *printer,
                                            [&services](grid::RowSource& rows) {
                                              return chooseDocument(rows, services.messages);
                                            }});
  if (!screen.open()) return;
  showMoneyScreen(screen, services.tablesFile("library"));
  screen.close();
}

}  // namespace vemba::accounts
