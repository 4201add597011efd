#include "tickets/ScreenTicketPrinter.h"

namespace vemba::tickets {

void ScreenTicketPrinter::printTicket(int, std::string_view form, std::string_view counterField,
                                      bool checkSeal) {
  const ScreenPrinting& p = m_printing;
  tickets::TicketPrinter printer({p.settings, p.messages, p.sound, p.print, p.errors, p.fs,
                         m_session.workspace(), m_session.access(), m_session.environment(),
                         p.resolvePath},
                        p.options);
  (void)printer.PROPRN(form, counterField, checkSeal);  // PROPRN has told the user what failed
}

}  // namespace vemba::tickets
