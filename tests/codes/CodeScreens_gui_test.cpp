// The code browser and the editors on the offscreen platform: a merchant picked through the
// real window, a farmer added through the real editor, and a picture of every editor saved
// under VEMBA_BINARY_DIR/screenshots/ for review.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "CodeYard.h"
#include "codes/ui/CodeScreens.h"
#include "ui/BrowseGrid.h"
#include "support/GuiTest.h"

namespace vemba::codes {
namespace {

using text::th;
using vemba::testing::find;
using vemba::testing::saveScreenshot;
using vemba::testing::whenModal;

class CodeScreensTest : public ::testing::Test {
 protected:
  void SetUp() override { vemba::testing::app(); }
  testing::CodeYard y;
};

// The handler is queued before POPCODE and runs once the browser window goes modal. It reads what
// the window opened with, moves one row down and presses Return. Return picks that row, so POPCODE
// returns true. The lower-case "c0" arrives upper-cased in the filter, and the target comes back
// as the code padded to 10 characters ("C002" plus six spaces).
TEST_F(CodeScreensTest, AMerchantIsPickedFromTheBrowserOpenedOnWhatWasTyped) {
  QString filterShown;
  int openedOnRow = -1;
  whenModal([&](QWidget* browser) {
    filterShown = find<QLineEdit>(browser, "filter")->text();
    auto* grid = find<ui::BrowseGrid>(browser, "grid");
    openedOnRow = grid->currentIndex().row();
    EXPECT_FALSE(find<QPushButton>(browser, "delete")->isEnabled());  // level 4
    EXPECT_TRUE(find<QPushButton>(browser, "edit")->isEnabled());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    saveScreenshot(browser, "codes-picker-merchant");
    QTest::keyClick(grid, Qt::Key_Return);
  });
  // This lowers only the merchant table's rights position in CTRUSTEE to 4; the other kinds keep
  // the 6 set by the CodeYard constructor. It has to happen before POPCODE so the window opens
  // under that level, which is why delete is off and edit still on.
  y.setLevel(4, kMerchant);
  std::string target = "c0";
  int redrawn = 0;
  // The target goes in as the typed text and comes back as the picked code. The redraw callback
  // runs once on acceptance.
  EXPECT_TRUE(POPCODE(y.context, kMerchant, target, "", [&] { ++redrawn; }));
  EXPECT_EQ(filterShown, QStringLiteral("C0"));
  EXPECT_EQ(openedOnRow, 0);
  EXPECT_EQ(target, "C002      ");
  EXPECT_EQ(redrawn, 1);
  EXPECT_TRUE(y.messages.shown().empty());

  // Closing the window gives the typed value back.
  whenModal([&](QWidget* browser) { QTest::keyClick(browser, Qt::Key_Escape); });
  // When Escape closes the window, the target is left exactly as typed, neither upper-cased nor
  // padded.
  target = "C9";
  EXPECT_FALSE(POPCODE(y.context, kMerchant, target, ""));
  EXPECT_EQ(target, "C9");
}

// whenModal calls nest. Inside the browser's handler, the editor's handler is queued before "add"
// is clicked, because the click opens the editor modally and does not return until pressAccept.
// Only then can the grid be read.
TEST_F(CodeScreensTest, AFarmerAddedThroughTheEditorIsHighlightedAtItsRow) {
  int screenRow = 0;
  QString highlighted;
  whenModal([&](QWidget* browser) {
    whenModal(
        [&](QWidget* editor) {
          auto* code = find<QLineEdit>(editor, "CODE");
          code->setFocus();
          // It is typed in lower case on purpose: the stored and highlighted code is the
          // upper-cased "F0025".
          vemba::testing::typeText(code, QStringLiteral("f0025"));
          QTest::keyClick(code, Qt::Key_Tab);
          vemba::testing::typeText(find<QLineEdit>(editor, "NAME"), QStringLiteral("นายใหม่ ใจงาม"));
          vemba::testing::typeText(find<QLineEdit>(editor, "ADDR1"), QStringLiteral("1 หมู่ 1"));
          saveScreenshot(editor, "codes-editor-farmer");
          vemba::testing::pressAccept(editor);
        },
        browser);
    find<QPushButton>(browser, "add")->click();
    auto* grid = find<ui::BrowseGrid>(browser, "grid");
    // NROWPOS counts screen rows from 1, so the third visible row reads 3.
    screenRow = grid->NROWPOS();
    highlighted = grid->model()->index(grid->currentIndex().row(), 0).data().toString();
    saveScreenshot(browser, "codes-browser-farmer");
    QTest::keyClick(browser, Qt::Key_Escape);
  });
  // runCodeTable returns only after the Escape in the browser handler has closed the window.
  runCodeTable(kFarmer, y.services);
  EXPECT_EQ(highlighted, QStringLiteral("F0025"));
  EXPECT_EQ(screenRow, 3);  // after F001 and F002
  EXPECT_EQ(text::trim(y.storedText(kFarmer, "F0025", "NAME")), th("นายใหม่ ใจงาม"));
  // Once the screen has closed, the workspace holds no areas, so nothing the code table opened is
  // left open.
  EXPECT_TRUE(y.workspace.areas().empty());
}

TEST_F(CodeScreensTest, EveryEditorShowsItsFields) {
  struct Case {
    int kind;
    const char* picture;
    std::vector<const char*> fields;
    bool userButtons;
  };
  const Case cases[] = {
      {kMerchant,
       "codes-editor-merchant",
       {"CODE", "NAME", "PASSWORD", "CREDIT", "LOCK", "INT_R5", "LEVELC"},
       false},
      {kEmployee, "codes-editor-employee", {"CODE", "NAME"}, true},
      {kReport, "codes-editor-report", {"CODE", "NAME"}, false},
      {kProduct, "codes-editor-product", {"CODE", "NAME", "PRICE", "REMARK3"}, false},
  };
  // The employee table's record buttons as the desktop would give them, recording what they
  // act on.
  std::vector<std::string> actedOn;
  TableExtras extras;
  for (const char* name : {"password", "rights"}) {
    // Each lambda captures its own copy of the loop's name. It records "name:CODE" from whichever
    // table it is handed, so the test can tell which record a button acted on.
    extras.recordButtons.push_back({th("ปุ่ม"), name, [&actedOn, name](storage::Table& t) {
                                      actedOn.push_back(name + (":" + text::trim(*t.text(*t.fieldIndex("CODE")))));
                                    }});
  }
  for (const Case& c : cases) {
    bool shown = false;
    std::string editedCode;
    actedOn.clear();
    whenModal([&](QWidget* browser) {
      whenModal(
          [&](QWidget* editor) {
            shown = true;
            for (const char* name : c.fields)
              EXPECT_NE(editor->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
            EXPECT_EQ(find<QPushButton>(editor, "password") != nullptr, c.userButtons);
            EXPECT_EQ(find<QPushButton>(editor, "rights") != nullptr, c.userButtons);
            saveScreenshot(editor, c.picture);
            editedCode = find<QLineEdit>(editor, "CODE")->text().trimmed().toStdString();
            // Only "rights" is clicked, so a correct run records exactly one entry, "rights:" plus
            // the code the editor showed.
            if (c.userButtons) find<QPushButton>(editor, "rights")->click();
            // Only editors that have a "pages" tab widget get a second picture of their second
            // page, with "-terms" appended to its name.
            if (auto* pages = find<QTabWidget>(editor, "pages")) {
              pages->setCurrentIndex(1);
              saveScreenshot(editor, (std::string(c.picture) + "-terms").c_str());
            }
            // Cancelling writes nothing, so every case sees the same demonstration records.
            vemba::testing::pressCancel(editor);
          },
          browser);
      // A report table is empty: its editor opens for a new record.
      find<QPushButton>(browser, c.kind == kReport ? "add" : "edit")->click();
      QTest::keyClick(browser, Qt::Key_Escape);
    });
    // Every kind receives the same extras, but only the employee editor shows the buttons, as
    // userButtons expects.
    runCodeTable(c.kind, y.services, extras);
    EXPECT_TRUE(shown) << c.picture;
    // The button acts on the stored record the editor was opened on.
    EXPECT_EQ(actedOn, c.userButtons ? std::vector<std::string>{"rights:" + editedCode}
                                     : std::vector<std::string>{})
        << c.picture;
  }
}

}  // namespace
}  // namespace vemba::codes
