/*
 * Runs the shared pick list of the transaction screens over a caller's row source. The dialog is
 * laid out from a RecordList, and a search text moves the rows through findRow. The caller learns
 * from the return value whether a row was chosen.
 */
#include "weighing/ui/RecordList.h"

#include <string>

#include "base/Cp874.h"
#include "ui/Binding.h"
#include "ui/BrowseGrid.h"
#include "ui/BrowseScreen.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "weighing/RecordActions.h"

namespace vemba::weighing {

using text::th;

bool chooseRecord(grid::RowSource& rows, Messages& messages, const RecordList& list) {
  ui::Dialog dialog(th("  กรุณาเลือกข้อมูลที่ท่านต้องการ"));
  ui::named(dialog, list.name);
  ui::BrowseScreen screen(dialog, rows);
  ui::BrowseGrid& grid = screen.placeGrid(list.columns, list.gridName);
  grid.setMinimumWidth(list.minimumWidth);
  grid.setMinimumHeight(300);
  screen.chooseButton();
  screen.topButton();
  screen.bottomButton();
  // 40 blanks, the width the "@S40" picture below edits.
  std::string wanted(40, ' ');
  auto find = [&] {
    // A blank search leaves the rows where they stand, and the check always returns true so focus
    // may leave the text.
    if (text::trimView(wanted).empty()) return true;
    findRow(rows, wanted, messages);
    grid.REFRESH();
    return true;
  };
  screen.findButton([&] { find(); });
  // The same search runs when the search text is left and when "&ค้นหา" is pressed.
  screen.findText(ui::bind(wanted), "@S40").check(find);
  dialog.onInit([&] {
    grid.REFRESH();
    grid.setFocus();
  });
  dialog.ACTIVATE();
  // chosenRow holds a value only when the dialog was closed by choosing a row.
  return screen.chosenRow().has_value();
}

}  // namespace vemba::weighing
