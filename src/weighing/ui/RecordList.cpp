#include "weighing/ui/RecordList.h"

#include <string>

#include "base/Cp874.h"
#include "ui/Binding.h"
#include "ui/BrowseGrid.h"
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
  ui::BrowseGrid& grid = ui::named(dialog.grid(rows, list.columns), list.gridName);
  grid.setMinimumWidth(list.minimumWidth);
  grid.setMinimumHeight(300);
  bool chosen = false;
  auto choose = [&] {
    chosen = rows.position() < rows.rowCount();
    dialog.END();
  };
  grid.onAction(choose);
  dialog.newLine();
  ui::named(dialog.button(th("&ตกลง"), choose), "okButton");
  ui::named(dialog.button(th("&บนสุด"), [&] { grid.GOTOP(); }), "topButton");
  ui::named(dialog.button(th("&ล่างสุด"), [&] { grid.GOBOTTOM(); }), "bottomButton");
  std::string wanted(40, ' ');
  auto find = [&] {
    if (text::trimView(wanted).empty()) return true;
    findRow(rows, wanted, messages);
    grid.REFRESH();
    return true;
  };
  ui::named(dialog.button(th("&ค้นหา"), [&] { find(); }), "findButton");
  ui::named(dialog.field(ui::bind(wanted), "@S40"), "findText").check(find);
  dialog.onInit([&] {
    grid.REFRESH();
    grid.setFocus();
  });
  dialog.ACTIVATE();
  return chosen;
}

}  // namespace vemba::weighing
