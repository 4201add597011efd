#pragma once
// The deposit, withdrawal and stock adjustment screens as windows (`MNPROC1`, `MNPROC2`,
// `STKPROC`): the window over a MoneyScreen, the pick list of documents, and the routine the
// main window starts.

#include <filesystem>

#include "accounts/MoneyScreen.h"
#include "base/Messages.h"
#include "grid/RowSource.h"
#include "weighing/ui/WeighingScreens.h"

namespace vemba::accounts {

// `MNPROC1` (kind 7), `MNPROC2` (kind 8) and `STKPROC` (kind 9): opens the kind's tables and
// shows its screen until the operator closes it; a table that cannot be opened ends it before
// the window shows. The caller has made the rights check. `pickers` makes the picker of its code
// fields (required).
void MNPROC(int kind, app::Services& services, const weighing::TicketPrinters& printers,
            const yard::CodePickers& pickers);

// The window over an opened screen: returns when it has closed. `library` is the folder of the
// button pictures. For MNPROC and for tests that drive the window.
void showMoneyScreen(MoneyScreen& screen, const std::filesystem::path& library);

// The pick list of documents (`PROCMOVE` 6), titled "  กรุณาเลือกข้อมูลที่ท่านต้องการ": number,
// date, time, merchant code and name, amount; "&ตกลง", "&บนสุด", "&ล่างสุด", "&ค้นหา" with its
// search text. True when closed with a row chosen.
bool chooseDocument(grid::RowSource& rows, Messages& messages);

}  // namespace vemba::accounts
