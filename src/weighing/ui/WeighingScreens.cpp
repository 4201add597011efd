// TRKPROC: a weighing screen with the program's services: the kind's tables, the code picker,
// the truck prompt, the search list, the scale on its serial port and the ticket printer.

#include "weighing/ui/WeighingScreens.h"

#include "platform/qt/QtSerialPort.h"
#include "scale/ScaleConfig.h"
#include "scale/ui/ReadWeight.h"
#include "ui/Dialog.h"
#include "weighing/ui/TruckPrompt.h"

namespace vemba::weighing {
std::optional<long long> SerialScale::READW(int /*which*/) {
  platform::QtSerialPort port;
  const scale::SteadyClock steady;
  return scale::READW(m_settings, m_services, {port, steady}, ui::activeOwner());
}

std::unique_ptr<TicketPrinter> ticketPrinterFor(const TicketPrinters& printers,
                                                WeighingSession& session) {
  if (printers) return printers(session);
  return std::make_unique<NoTicketPrinter>();
}

void TRKPROC(int kind, app::Services& services, const TicketPrinters& printers,
             const yard::CodePickers& pickers) {
  WeighingSession session(kind, services);
  const std::unique_ptr<yard::CodePicker> picker = pickers(session.tables());
  SerialScale scale(scale::scaleSettings(services.settings(), services.paths()), services);
  const std::unique_ptr<TicketPrinter> printer = ticketPrinterFor(printers, session);
  WeighingScreen screen(
      kind, ScreenParts{session, *picker, *printer, scale,
                        [](WeighingContext& c) { return GETTRUCK(c, true); },
                        [&services](grid::RowSource& rows) {
                          return chooseTicket(rows, services.messages);
                        }});
  if (!screen.open()) return;
  showWeighingScreen(screen, services.tablesFile("library"));
  screen.close();
}

}  // namespace vemba::weighing
