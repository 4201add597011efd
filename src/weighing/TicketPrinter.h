#pragma once
// How the weighing and money screens print a ticket: the ticket engine implements this; the
// screens only say which record, which form and which print counter. Tests record the calls.

#include <string_view>

namespace vemba::weighing {

class TicketPrinter {
 public:
  virtual ~TicketPrinter() = default;
  // Prints the current record of the table open as "wdata" (transaction kind 1-9) with the
  // form file `form` ("Ticket12"), counting the print in the field `counterField`
  // ("wdata->print2"). With `checkSeal` a weighing record whose seal fails is marked so on the
  // ticket. The printer selects "wdata" again before it returns.
  virtual void printTicket(int kind, std::string_view form, std::string_view counterField,
                           bool checkSeal) = 0;
};

// The printer of a program without tickets: prints nothing.
class NoTicketPrinter final : public TicketPrinter {
 public:
  void printTicket(int, std::string_view, std::string_view, bool) override {}
};

}  // namespace vemba::weighing
