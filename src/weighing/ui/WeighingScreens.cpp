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
std::optional<long long> SerialScale::READW(int /*which*/) {
  platform::QtSerialPort port;
  return scale::READW(m_settings, {port, m_messages, m_sounds, nullptr}, ui::activeOwner());
}

std::unique_ptr<TicketPrinter> ticketPrinterFor(const WeighingServices& services,
                                                WeighingSession& session) {
  if (services.printers) return services.printers(session);
  return std::make_unique<NoTicketPrinter>();
}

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
  SerialScale scale(scale::scaleSettings(settings, paths), services.messages, services.sounds);
  const errors::ListedTables listed(services.openTables, session);
  const std::unique_ptr<TicketPrinter> printer = ticketPrinterFor(services, session);
  WeighingScreen screen(
      kind, ScreenParts{session, picker, *printer, scale,
                        [](WeighingContext& c) { return GETTRUCK(c, true); },
                        [&services](grid::RowSource& rows) {
                          return chooseTicket(rows, services.messages);
                        },
                        services.files, tables.string(), &services.config.file});
  if (!screen.open()) return;
  showWeighingScreen(screen, services.users.tablesFile("library"));
  screen.close();
}

}  // namespace vemba::weighing
