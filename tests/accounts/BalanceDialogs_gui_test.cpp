// The balances dialog and its editor as windows: the grid with the deletion-marked row in its
// own colour, the buttons by level, and a row added through the editor.

#include "accounts/ui/BalanceScreens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "accounts/MoneyFixture.h"
#include "codes/CodeYard.h"
#include "support/GuiTest.h"
#include "ui/BrowseGrid.h"
#include "ui/Button.h"
#include "yard/ExprKeyCompiler.h"

namespace vemba::accounts {
namespace {

using testing::ymd;

class BalanceWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::app();
    yard.config.settings.CLOCKAC = Date();
    yard.add(codes::kMerchant, {{"M01", "Merchant one"}, {"M02", "Merchant two"}});
    // The status table's base path, without extension: the table opens with ".DBF" appended and
    // its index with ".NTX".
    const std::string file =
        (yard.config.paths.resolve(yard.config.settings.CDRV2) / "status").string();
    auto opened = storage::Table::open(yard.files, file + ".DBF", {.clock = yard.services.clock});
    ASSERT_TRUE(opened.isOk());
    storage::Table& t = **opened;
    yard::ExprKeyCompiler keys;
    // The index is opened before appending, so both rows below are written into the index as well
    // as the table.
    ASSERT_TRUE(t.openIndex(file + ".NTX", keys).isOk());
    for (const char* code : {"M01", "M02"}) {
      ASSERT_TRUE(t.append().isOk());
      ASSERT_TRUE(t.putDate(*t.fieldIndex("DATE"), ymd(2026, 3, 1)).isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("CODE"), code).isOk());
      // Only M02's row is marked for deletion, so the two grid rows should differ in foreground
      // colour.
      if (std::string(code) == "M02") {
        ASSERT_TRUE(t.deleteRecord().isOk());
      }
      ASSERT_TRUE(t.commit().isOk());
    }
    // The table is closed here, before the screen opens the same files.
    ASSERT_TRUE(t.close().isOk());
  }

  testing::CodeYard yard;
  testing::TablePicker picker{yard.workspace};
};

TEST_F(BalanceWindowTest, MarkedRowInItsColourButtonsByLevelAndARowAdded) {
  // Level 3 has add enabled but edit and delete disabled, as the button checks below expect.
  BalanceScreen screen(yard.context, 3);
  ASSERT_TRUE(screen.open());
  int rowsAfter = 0;
  // Registered before showBalances at the end of the test, and run once the balances dialog is
  // shown modally.
  testing::whenModal([&](QWidget* dialog) {
    testing::activate(dialog);
    auto* grid = testing::child<ui::BrowseGrid>(dialog, "balanceGrid");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    const auto colour = [&](int row) {
      return grid->model()->data(grid->model()->index(row, 1), Qt::ForegroundRole);
    };
    EXPECT_NE(colour(0), colour(1));  // the second row carries the mark
    EXPECT_TRUE(testing::child<ui::Button>(dialog, "add")->isEnabled());
    EXPECT_FALSE(testing::child<ui::Button>(dialog, "edit")->isEnabled());
    EXPECT_FALSE(testing::child<ui::Button>(dialog, "delete")->isEnabled());

    // Passing the dialog as the second argument ties this handler to the editor that pressing
    // "add" opens from inside the dialog.
    testing::whenModal(
        [&](QWidget* editor) {
          testing::activate(editor);
          auto* code = testing::child<QLineEdit>(editor, "code");
          code->setFocus(Qt::OtherFocusReason);
          testing::typeText(code, QStringLiteral("m01"));
          vemba::testing::pressAccept(editor);
          testing::saveScreenshot(editor, "accounts_balance_editor");
          vemba::testing::pressCancel(editor);
        },
        dialog);
    testing::child<ui::Button>(dialog, "add")->press();
    // This is read after press() returns from the editor, so it counts the row the editor added.
    rowsAfter = grid->model()->rowCount();
    testing::saveScreenshot(dialog, "accounts_balances");
    // Closing the dialog ends its modal run, so showBalances returns.
    testing::child<ui::Button>(dialog, "closeButton")->press();
  });
  showBalances(screen, picker);
  // Today (02/03) had no row for M01: the new row is the third.
  EXPECT_EQ(rowsAfter, 3);
  screen.close();
}

}  // namespace
}  // namespace vemba::accounts
