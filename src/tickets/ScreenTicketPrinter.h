#pragma once
// Prints the tickets and receipts of a weighing or money screen with the ticket engine: the
// screen's own session (its "wdata" standing on the record, its working values and formulas)
// with the program's printing, sounds and error sink.

#include <string_view>
#include <utility>

#include "app/Services.h"
#include "tickets/TicketPrinter.h"
#include "weighing/TicketPrinter.h"
#include "weighing/WeighingSession.h"

namespace vemba::tickets {

class ScreenTicketPrinter final : public weighing::TicketPrinter {
 public:
  // `services` and the session must outlive the printer; `options` are the desktop's (the
  // printer list and the beep).
  ScreenTicketPrinter(app::Services& services, TicketOptions options,
                      weighing::WeighingSession& session)
      : m_services(services), m_options(std::move(options)), m_session(session) {}

  void printTicket(int kind, std::string_view form, std::string_view counterField,
                   bool checkSeal) override;

 private:
  app::Services& m_services;
  TicketOptions m_options;
  weighing::WeighingSession& m_session;
};

}  // namespace vemba::tickets
