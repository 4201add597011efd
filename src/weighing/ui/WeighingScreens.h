#pragma once
// The six weighing screens as windows (`TRKPROC1` … `TRKPROC6`): the window over a
// WeighingScreen, the search list of tickets, and the routine the main window starts.

#include <filesystem>
#include <functional>
#include <memory>

#include "app/Services.h"
#include "app/Sounds.h"
#include "base/Messages.h"
#include "scale/ScaleSettings.h"
#include "weighing/TicketPrinter.h"
#include "weighing/WeighingScreen.h"
#include "yard/CodePicker.h"

namespace vemba::weighing {

// What a weighing or money screen takes beside the program's services: the maker of the
// printer of its tickets over its own session; empty: tickets are not printed.
using TicketPrinters = std::function<std::unique_ptr<TicketPrinter>(WeighingSession&)>;

// The printer `printers` makes for `session`, or one that prints nothing.
std::unique_ptr<TicketPrinter> ticketPrinterFor(const TicketPrinters& printers,
                                                WeighingSession& session);

// W1 and W2 through the scale reading window on the configured serial port.
class SerialScale final : public WeightSource {
 public:
  // The references must outlive the object.
  SerialScale(scale::ScaleSettings settings, app::Services& services)
      : m_settings(std::move(settings)), m_services(services) {}
  std::optional<long long> READW(int which) override;

 private:
  scale::ScaleSettings m_settings;
  app::Services& m_services;
};

// `TRKPROCn`: opens the kind's tables and shows its screen until the operator closes it; a
// table that cannot be opened ends it before the window shows. The caller has made the
// rights check. `pickers` makes the picker of its code fields (required).
void TRKPROC(int kind, app::Services& services, const TicketPrinters& printers,
             const yard::CodePickers& pickers);

// The window over an opened screen: returns when it has closed. `library` is the folder of
// the button pictures. For TRKPROC and for tests that drive the window.
void showWeighingScreen(WeighingScreen& screen, const std::filesystem::path& library);

// The search list of tickets (`PROCMOVE` 5), titled "  กรุณาเลือกข้อมูลที่ท่านต้องการ": the
// rows, "&ตกลง", "&บนสุด", "&ล่างสุด", "&ค้นหา" with its search text. True when closed with a
// row chosen (Enter, a double click or "&ตกลง").
bool chooseTicket(grid::RowSource& rows, Messages& messages);

// The keyboard shortcut of each button, as shown in its tooltip ("PgUp", "F2" …).
const char* shortcutOf(Button button);

}  // namespace vemba::weighing
