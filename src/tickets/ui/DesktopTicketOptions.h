#pragma once
// How the desktop program prints tickets: on the system's printers through the toolkit's print
// service (the printer named "Ticket", else the one the user picks, with a beep first; the
// preview unless [Misc] Printer is "N").

#include "tickets/TicketPrinter.h"

namespace vemba::tickets {

// Options with the system's printer names and the window system's beep.
TicketOptions desktopTicketOptions();

}  // namespace vemba::tickets
