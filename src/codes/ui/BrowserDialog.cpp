// The code browser window: the filter and search line, the grid of codes and names, and the
// buttons, bound to a CodeBrowser.

#include <QString>
#include <functional>

#include "base/Cp874.h"
#include "codes/ui/CodeScreens.h"
#include "codes/ui/EditorDialog.h"
#include "ui/QtGridView.h"
#include "ui/BrowseGrid.h"
#include "ui/BrowseScreen.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"

namespace vemba::codes {

using text::th;

void showBrowser(CodeBrowser& browser) {
  const CodeKind& kind = browser.kind();
  ui::Dialog dialog(kind.browserTitle, 600, 460);
  dialog.setObjectName(QStringLiteral("codeBrowser"));

  // The filter runs when its field is left with a changed text, and lets the focus go whatever
  // it finds.
  dialog.label(th(" รหัส"));
  ui::EditField& filter = dialog.field(ui::bind(browser.filterText), "@!");
  filter.check([&] { return browser.leaveFilter(); }).setObjectName(QStringLiteral("filter"));
  dialog.space(12);
  dialog.label(th("ระบุ"));
  ui::EditField& search = dialog.field(ui::bind(browser.searchText), "@!");
  search.check([&] { return browser.searchFieldLeft(); }).setObjectName(QStringLiteral("search"));
  // The button searches (again) with the typed text; the field's check would search only once.
  ui::BrowseScreen browse(dialog, browser.rows());
  browse.findButton([&] { browser.search(); }).actsWithoutCheck(true);
  dialog.stretch();
  ui::BrowseGrid& grid = browse.placeGrid({{kind.codeHeading, 120}, {kind.nameHeading, 340}}, "grid");
  grid.gridLines(true);
  ui::QtGridView gridView(grid, browser.rows());
  browser.setGrid(&gridView);

  ui::Label* count = nullptr;
  auto openEditor = [&](bool isNew) {
    if (!browser.mayOpenEditor(isNew)) return;
    runEditor(browser, isNew);
    if (count != nullptr) count->REFRESH();
  };
  auto actOnRow = [&] {
    switch (browser.actOnRow()) {
      case CodeBrowser::RowAction::Edit:
        runEditor(browser, false);
        break;
      case CodeBrowser::RowAction::Close:
        dialog.END();
        break;
      case CodeBrowser::RowAction::None:
        break;
    }
  };
  grid.onAction(actOnRow);
  dialog.onEnter(actOnRow);

  struct ButtonDef {
    const char* caption;
    const char* name;
    std::function<void()> action;
    bool enabled;
  };
  dialog.acceptButton([&] {
    browser.accept();
    return true;
  });
  const ButtonDef buttons[] = {
      {"เ&พิ่ม", "add", [&] { openEditor(true); }, browser.mayAdd()},
      {"แ&ก้ไข", "edit", [&] { openEditor(false); }, browser.mayEdit()},
      {"&ลบ", "delete", [&] { browser.toggleDelete(); }, browser.mayDelete()},
  };
  for (const ButtonDef& def : buttons) {
    ui::Button& button = dialog.button(th(def.caption), def.action);
    button.sizeInDialogUnits(35, 12).setObjectName(QString::fromLatin1(def.name));
    button.setEnabled(def.enabled);
  }
  browse.topButton([&] { browser.first(); });
  browse.bottomButton([&] { browser.last(); }, th("ล่าง&สุด"));
  dialog.space(12);
  count = &dialog.label([&] { return browser.recordCount(); });
  count->setObjectName(QStringLiteral("recordCount"));
  dialog.stretch();

  // The filter runs once as the window opens, with what the caller's code left in it.
  dialog.onInit([&] { browser.filter(); });
  dialog.ACTIVATE();
  browser.setGrid(nullptr);
}

}  // namespace vemba::codes
