#pragma once
// `PROPRN`: prints the current record of the table open under the alias `wdata` with a ticket
// form, and counts the print on the record.
//
// 1. A record that carries the deletion mark is not printed ("  ข้อมูลถูกสั่งลบ").
// 2. The form file `CDRV1` + form + ".txt" must exist ("ไม่พบฟอร์ม " + form).
// 3. The form is loaded into the user's work table `P_` + `CUSER` in `CDRV4`, made anew and
//    opened exclusively, waiting up to 10 seconds ("  แฟ้มการพิมพ์ไม่พร้อม").
// 4. Three short tones (200, 300, 400 Hz).
// 5. A job "  Ticket Printing" is opened on the printer named "Ticket" (exact, then containing),
//    else on the one the user picks; in the preview unless [Misc] Printer is "N". The form's
//    paper size (PSIZE) is set, the page started and section "H" printed (FormPrinter).
// 6. A weighing record whose seal fails is crossed out with pen 2 from (0.5 in, 1 in) to
//    (5 in, 7 in) and from (5 in, 1 in) to (0.5 in, 7 in) (down, across). Money and stock
//    receipts are never crossed out.
// 7. The job ends (the preview opens now); the work table is closed (its file stays).
// 8. The print counter goes up by one, to at most 99, under the record's lock.
//
// Nothing is printed and nothing counted when a step 1-3 message is shown, when the user
// cancels the printer choice, or when the job cannot be written (reported to the error
// handler).

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Services.h"
#include "expr/Expression.h"
#include "yard/TableSession.h"

namespace vemba::tickets {

inline constexpr const char* kPrintTitle = "  ส่วนการพิมพ์เอกสาร";  // UTF-8; th() for CP874

struct TicketOptions {
  // Not empty: the pages go to this PDF file, not to a printer or the preview.
  std::filesystem::path pdfFile;
  // Not empty: the printer to look for instead of "Ticket" (equal, then containing).
  std::string printer;
  bool count = true;  // move the print counter
  // The system's printer names and the beep heard when none of them matches, before the user
  // picks a printer (the screens give both; without them there is no beep).
  std::function<std::vector<std::string>()> printerNames;
  std::function<void()> beep;
  std::chrono::milliseconds workTableWait{10000};
};

class TicketPrinter {
 public:
  // The program's services give the settings, messages, tones (whatever the sound switch),
  // printing, the error sink, the file layer and the paths of forms and pictures. `tables`
  // holds "wdata", standing on the record to print, and its routines lock the counter's
  // record; `env` is what form expressions see (FormPrinter.h): the tables, public values and
  // functions. All three must outlive the printer.
  TicketPrinter(app::Services& services, yard::TableSession& tables,
                const expr::Environment& env, TicketOptions options = {});

  // `form`: "Ticket12"; `counterField`: "wdata->print2" (weighings) or "wdata->print";
  // `sealCheck`: true for weighing records. True when the ticket was printed.
  bool PROPRN(std::string_view form, std::string_view counterField, bool sealCheck);

 private:
  bool crossedOut();
  void count(std::string_view counterField);

  app::Services& m_services;
  yard::TableSession& m_tables;
  const expr::Environment& m_env;
  TicketOptions m_options;
};

// The form and counter field a transaction record prints with: "Ticket" + kind + state for
// kinds 1-6 with "wdata->print" + state, "Ticket" + kind with "wdata->print" for 7-9.
// `state` is the record's STAT ("1" or "2"); the seal is checked for kinds 1-6.
struct TicketForm {
  std::string form;
  std::string counterField;
  bool sealCheck = false;
};
TicketForm ticketFormFor(int kind, std::string_view state);

}  // namespace vemba::tickets
