#include "tickets/ScreenTicketPrinter.h"

namespace vemba::tickets {

void ScreenTicketPrinter::printTicket(int, std::string_view form, std::string_view counterField,
                                      bool checkSeal) {
  tickets::TicketPrinter printer(m_services, m_session.tables(), m_session.environment(),
                                 m_options);
  (void)printer.PROPRN(form, counterField, checkSeal);  // PROPRN has told the user what failed
}

}  // namespace vemba::tickets
