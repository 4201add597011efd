/*
 * Fills TicketOptions with the system's printer names and the window system's beep, leaving every
 * other option at its default.
 */
#include "tickets/ui/DesktopTicketOptions.h"

#include <QApplication>

#include "ui/QtPrintService.h"

namespace vemba::tickets {

TicketOptions desktopTicketOptions() {
  TicketOptions options;
  options.printerNames = [] { return ui::systemPrinterNames(); };
  options.beep = [] { QApplication::beep(); };
  return options;
}

}  // namespace vemba::tickets
