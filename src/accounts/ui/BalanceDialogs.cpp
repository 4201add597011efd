// The balances dialog (the `status` rows in a grid with its six buttons) and the balance
// editor's dialog, bound to a BalanceScreen and a BalanceEditor.

#include <QString>
#include <functional>

#include "accounts/ui/BalanceScreens.h"
#include "base/Cp874.h"
#include "ui/QtGridView.h"
#include "storage/SharedAccess.h"
#include "storage/Workspace.h"
#include "ui/BrowseGrid.h"
#include "ui/BrowseScreen.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "yard/TableSession.h"

namespace vemba::accounts {

using text::th;

// Builds a table session for this call, with a merchant picker working over it. When the balances
// screen cannot open, the function returns without showing the dialog; otherwise the screen is
// closed once the dialog returns.
void COMSTATUS(int level, app::Services& services, const yard::CodePickers& pickers) {
  yard::TableSession tables(services);
  const std::unique_ptr<yard::CodePicker> picker = pickers(tables);
  BalanceScreen screen(tables, level);
  if (!screen.open()) return;
  showBalances(screen, *picker);
  screen.close();
}

void showBalances(BalanceScreen& screen, yard::CodePicker& picker) {
  ui::Dialog dialog(th("  ตารางข้อมูลสถานะของพ่อค้า"), 600, 460);
  ui::named(dialog, "balances");
  ui::BrowseScreen browse(dialog, screen.rows());
  ui::BrowseGrid& grid = browse.placeGrid({{th("  วันที่"), 90},
                                         {th("  รหัสพ่อค้า"), 80},
                                         {th("    ชื่อพ่อค้า"), 150},
                                         {th("จำนวน "), 100, print::Align::Right},
                                         {th("ยอดเงิน "), 100, print::Align::Right}}, "balanceGrid");
  grid.gridLines(true);
  // The grid view is lent to the screen only while the dialog runs; setGrid(nullptr) after
  // ACTIVATE detaches it before the view is destroyed on return.
  ui::QtGridView gridView(grid, screen.rows());
  screen.setGrid(&gridView);

  // After the editor closes, the focus goes back to the grid so that browsing can go on by
  // keyboard.
  auto openEditor = [&](bool isNew) {
    COMSTATEDIT(screen, picker, isNew);
    grid.setFocus(Qt::OtherFocusReason);
  };
  // A double action on the grid and the Enter key both edit the highlighted row.
  grid.onAction([&] { openEditor(false); });
  dialog.onEnter([&] { openEditor(false); });

  struct ButtonDef {
    const char* caption;
    const char* name;
    std::function<void()> action;
    bool enabled;
  };
  // Add, edit and delete are enabled once, from the screen's rights when the dialog is built;
  // their state is not re-checked while the dialog is open.
  const ButtonDef buttons[] = {
      {"เ&พิ่ม", "add", [&] { openEditor(true); }, screen.mayAdd()},
      {"แ&ก้ไข", "edit", [&] { openEditor(false); }, screen.mayEdit()},
      {"&ลบ", "delete", [&] { screen.toggleDelete(); }, screen.mayDelete()},
  };
  for (const ButtonDef& def : buttons) {
    ui::Button& button = dialog.button(th(def.caption), def.action);
    // Each button is 35 by 12 dialog units, and its object name is the Latin name in the table
    // above.
    button.sizeInDialogUnits(35, 12).setObjectName(QString::fromLatin1(def.name));
    button.setEnabled(def.enabled);
  }
  browse.topButton([&] { screen.first(); });
  browse.bottomButton([&] { screen.last(); }, th("ล่าง&สุด"));
  browse.closeButton();
  dialog.stretch();
  dialog.onInit([&] {
    grid.REFRESH();
    grid.setFocus(Qt::OtherFocusReason);
  });
  dialog.ACTIVATE();
  screen.setGrid(nullptr);
}

void COMSTATEDIT(BalanceScreen& screen, yard::CodePicker& picker, bool isNew) {
  BalanceEditor editor(screen, picker, isNew);
  // When begin() refuses, no editor dialog is opened.
  if (!editor.begin()) return;
  const app::Settings& settings = screen.context().services().settings();
  ui::Dialog dialog(editor.title(), 420, 0);
  ui::named(dialog, "balanceEditor");
  ui::LabelColumn captions(dialog, 110);
  auto caption = [&](const char* text) { captions.line(th(text)); };

  caption("&วันที่");
  ui::named(dialog.field(ui::bind(editor.date)), "date").check([&] { return editor.dateLeft(); });
  dialog.stretch();
  caption("&รหัสพ่อค้า");
  // The code check redraws the dialog so that the merchant name filled in by the picker appears
  // even when the check fails.
  ui::named(dialog.field(ui::bind(editor.code), "@!"), "code").check([&] {
    const bool ok = editor.codeLeft();
    dialog.REFRESH();
    return ok;
  });
  dialog.stretch();
  caption("&ชื่อพ่อค้า");
  // The name is shown, never typed; it comes from the merchant code.
  ui::EditField& name = dialog.field(ui::bind(editor.name));
  ui::named(name, "name").readOnly(true);
  name.widthChars(40);
  caption("&จำนวนยกมา");
  // Quantity and money take their pictures from the FMQTY and FMTOTAL settings.
  ui::named(dialog.field(ui::bind(editor.quantity), settings.FMQTY), "quantity");
  dialog.stretch();
  caption("&ยอดเงินยกมา");
  ui::named(dialog.field(ui::bind(editor.money), settings.FMTOTAL), "money");
  dialog.stretch();

  dialog.newLine();
  dialog.stretch();
  // The accept button runs editor.save().
  dialog.acceptButton([&] { return editor.save(); }, th("&บันทึก"));
  dialog.cancelButton();
  dialog.ACTIVATE();
  // Every way of closing other than acceptance, such as the cancel button, ends in
  // editor.cancel().
  if (!dialog.accepted()) editor.cancel();
}

}  // namespace vemba::accounts
