// The browse screen's parts: the pick list answers the highlighted row whichever way it is
// chosen, nothing when it stands past the last row or is closed, and the first/last buttons move
// the highlight.

#include <QTest>
#include <functional>
#include <string>

#include "base/Cp874.h"
#include "grid/ListRows.h"
#include "support/GuiTest.h"
#include "ui/BrowseGrid.h"
#include "ui/BrowseScreen.h"
#include "ui/Button.h"
#include "ui/Dialog.h"

namespace vemba::ui {
namespace {

using text::th;

// All set-up comes from testing::GuiTest; this fixture adds no members.
class BrowseScreenTest : public testing::GuiTest {};

// Rows AA, BB and CC sit at indices 0, 1 and 2, so "last" must answer 2 and "last, then first"
// must answer 0, whether the choice is made by button, Enter or act().
TEST_F(BrowseScreenTest, APickListAnswersTheHighlightedRowOrNothing) {
  struct Case {
    const char* what;
    std::function<void(QWidget*, BrowseGrid&)> drive;
    std::optional<std::int64_t> chosen;
  };
  auto findButton = [](QWidget* d, const char* name) { return testing::find<QPushButton>(d, name); };
  const Case cases[] = {
      {"the button", [](QWidget* d, BrowseGrid&) { testing::pressAccept(d); }, 0},
      {"last, then Enter",
       [&](QWidget* d, BrowseGrid& g) {
         findButton(d, "bottomButton")->click();
         g.setFocus();
         QTest::keyClick(&g, Qt::Key_Return);
       },
       2},
      {"last, first, then a double click",
       [&](QWidget* d, BrowseGrid& g) {
         findButton(d, "bottomButton")->click();
         findButton(d, "topButton")->click();
         g.act();
       },
       0},
      {"past the last row",
       [](QWidget* d, BrowseGrid& g) {
         // goTo(rowCount()) moves to index 3 of three rows, one past the end, so accepting there
         // yields no row.
         g.source().goTo(g.source().rowCount());
         testing::pressAccept(d);
       },
       std::nullopt},
      {"closed", [&](QWidget* d, BrowseGrid&) { findButton(d, "closeButton")->click(); }, std::nullopt},
  };
  // Rows, dialog and screen are rebuilt for each case, so no highlight or choice carries over from
  // the case before.
  for (const Case& c : cases) {
    grid::ListRows rows;
    for (const char* plate : {"AA", "BB", "CC"}) rows.add(plate, {{plate}, false});
    Dialog dialog(th("  รายการ"));
    BrowseScreen screen(dialog, rows);
    BrowseGrid& g = screen.placeGrid({{th("ทะเบียนรถ"), 120}}, "list");
    // The buttons must exist before ACTIVATE, because the drive code finds top, bottom and close
    // buttons by name inside the modal dialog.
    screen.chooseButton();
    screen.topButton();
    screen.bottomButton();
    screen.closeButton();
    // The callback runs once the dialog is modal, so each drive acts inside ACTIVATE's event loop
    // and must end by closing the dialog.
    testing::whenModal([&](QWidget* d) { c.drive(d, g); });
    dialog.ACTIVATE();
    EXPECT_EQ(screen.chosenRow(), c.chosen) << c.what;
  }
}

}  // namespace
}  // namespace vemba::ui
