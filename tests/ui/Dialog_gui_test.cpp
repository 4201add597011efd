/*
 * Tests Dialog and the controls built on it inside a real Qt event loop. Each test binds plain
 * local variables to controls, then either shows the dialog with showAndActivate or runs ACTIVATE
 * with a whenModal callback that drives the open dialog. ACTIVATE blocks until the dialog closes,
 * so the assertions after it see the final state. The tests cover init and close callbacks,
 * refresh, timers, nested dialogs, OK and Cancel, and aligned label columns. They check their
 * results by reading the bound variables and the widgets' state back.
 */
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>

#include "support/GuiTest.h"
#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "ui/ListBox.h"
#include "ui/MultiLineEdit.h"
#include "ui/TabFolder.h"
#include "ui/Timer.h"

namespace vemba::ui {
namespace {

using testing::find;
using text::th;

class DialogTest : public testing::GuiTest {};

TEST_F(DialogTest, RunsItsInitialisationOnceShownAndAsksBeforeClosing) {
  // The width of 320 is checked at the end only as a lower bound, since layout may widen the
  // dialog.
  Dialog d(th("  ส่วนทดสอบ"), 320, 200);
  int inits = 0;
  bool visibleAtInit = false;
  int asked = 0;
  bool mayClose = false;
  // onInit runs once the dialog is already visible, which is why visibleAtInit is expected true.
  d.onInit([&] {
    ++inits;
    visibleAtInit = d.isVisible();
  });
  // The question is asked on every close attempt, whether it comes from END or from Esc; returning
  // false keeps the dialog open.
  d.mayClose([&] {
    ++asked;
    return mayClose;
  });
  d.button(th("&ตกลง"), [&] { d.END(); });

  bool stillOpenAfterRefusal = false;
  testing::whenModal([&](QWidget* modal) {
    EXPECT_EQ(modal, &d);
    d.END();  // refused: the dialog stays
    stillOpenAfterRefusal = d.isVisible();
    testing::saveScreenshot(&d, "dialog");
    mayClose = true;
    QTest::keyClick(&d, Qt::Key_Escape);  // no cancel button: Esc closes through the same question
  });
  d.ACTIVATE();  // returns only once the dialog has closed

  EXPECT_EQ(inits, 1);
  EXPECT_TRUE(visibleAtInit);
  EXPECT_TRUE(stillOpenAfterRefusal);
  // Two questions: the END refused while mayClose was false, then the Esc after it turned true.
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(d.isVisible());
  EXPECT_GE(d.width(), 320);
}

TEST_F(DialogTest, LabelsTakeTheirTextFromTheCallbackOnEveryRefresh) {
  Dialog d("x");
  int weight = 0;
  // The callback is read when the label is built and again only on REFRESH, so changing weight
  // alone still shows "0 กก.".
  Label& shown = d.label([&] { return std::to_string(weight) + th(" กก."); });
  Label& fixed = d.label("&Stack List");
  EXPECT_EQ(shown.text(), QString::fromUtf8("0 กก."));
  weight = 12340;
  EXPECT_EQ(shown.text(), QString::fromUtf8("0 กก."));
  d.REFRESH();
  EXPECT_EQ(shown.text(), QString::fromUtf8("12340 กก."));
  // With no control after it, the caption loses its "&" instead of keeping a mnemonic with nothing
  // to focus.
  EXPECT_EQ(fixed.text(), QStringLiteral("Stack List")) << "no control to hand the focus to";

  std::string plate = "AB";
  // newLine starts a fresh row, so the next caption pairs with the field that follows it and
  // becomes its buddy, keeping its "&".
  d.newLine();
  Label& caption = d.label(th("&ทะเบียน"));
  EditField& field = d.field(bind(plate), "@!");
  EXPECT_EQ(caption.buddy(), &field);
  EXPECT_EQ(caption.text(), QString::fromUtf8("&ทะเบียน"));
}

TEST_F(DialogTest, TimersRunInsideTheDialogsEventLoopUntilDeactivated) {
  Dialog d(th("  ค่าน้ำหนักจากเครื่องชั่ง"));
  int polls = 0;
  // A 10 ms timer parented to the dialog; on its third tick it stops itself and ends the dialog,
  // so polls stops at exactly 3.
  Timer timer(10, [&] {
    ++polls;
    if (polls == 3) {
      timer.DEACTIVATE();
      d.END();
    }
  }, &d);
  // The timer is started from onInit, so its ticks run only inside the dialog's event loop.
  d.onInit([&] { timer.ACTIVATE(); });
  d.ACTIVATE();
  EXPECT_EQ(polls, 3);
  EXPECT_FALSE(timer.isActive());
  // After END, ACTIVATE no longer restarts the timer.
  timer.END();
  timer.ACTIVATE();  // an ended timer stays stopped
  EXPECT_FALSE(timer.isActive());
}

TEST_F(DialogTest, NestedDialogsCloseInnermostFirst) {
  Dialog outer(th("  นอก"));
  std::vector<std::string> order;
  outer.onInit([&] {
    // The inner dialog is built and run inside the outer's onInit; its ACTIVATE blocks until
    // inner.END, so "inner closed" is recorded before outer.END lets the outer ACTIVATE return.
    Dialog inner(th("  ใน"), 0, 0, &outer);
    inner.onInit([&] { inner.END(); });
    inner.ACTIVATE();
    order.push_back("inner closed");
    outer.END();
  });
  outer.ACTIVATE();
  order.push_back("outer closed");
  EXPECT_EQ(order, (std::vector<std::string>{"inner closed", "outer closed"}));
}

TEST_F(DialogTest, CheckBoxesCombosListsAndTabPagesReachTheirVariables) {
  Dialog d(th("  ส่วนการกำหนดค่าตัวแปรต่างๆ"));
  TabFolder& tabs = d.tabFolder();
  std::string level = "F";
  bool audit = false;
  int chosen = 0;
  int acted = 0;
  // Each page is a Form offering the same builders as the dialog, and its controls bind to the
  // same local variables.
  Form& misc = tabs.page("&Miscellaneous");
  CheckBox& box = misc.checkBox(th("&บันทึกแก้ไข"), bind(audit));
  Form& cond = tabs.page("Con&dition");
  ComboBox& combo = cond.comboBox({"F", "S"}, bind(level));
  // bindIndex binds the selected row's index, not its text, so setCurrentRow(2) writes 2 into
  // chosen.
  ListBox& list = cond.listBox([] { return std::vector<std::string>{"one", "two", "three"}; }, bindIndex(chosen));
  list.onAction([&] { ++acted; });
  testing::showAndActivate(&d);

  EXPECT_EQ(tabs.count(), 2);
  EXPECT_EQ(tabs.tabText(1), QStringLiteral("Con&dition"));
  box.click();
  EXPECT_TRUE(audit);
  audit = false;
  // Writing to the bound variable alone does not move the box; only a refresh does, and the
  // dialog's refresh reaches controls on its pages.
  d.REFRESH();  // pages refresh with the dialog
  EXPECT_FALSE(box.isChecked());

  tabs.setCurrentIndex(1);
  combo.setFocus();
  // Down moves the combo from "F" to "S", and the bound string changes at once, with no need to
  // leave the control.
  QTest::keyClick(&combo, Qt::Key_Down);
  EXPECT_EQ(level, "S");
  list.setCurrentRow(2);
  EXPECT_EQ(chosen, 2);
  list.setFocus();
  // Return in the list fires its onAction once.
  QTest::keyClick(&list, Qt::Key_Return);
  EXPECT_EQ(acted, 1);
  testing::saveScreenshot(&d, "tab_folder");
}

TEST_F(DialogTest, AMultiLineBoxShowsLinesAndHandsTypedTextBackWithCrLf) {
  Dialog d(th("  ประกาศ"));
  // The bound text uses CR-LF; the box shows plain LF lines and, when left, writes CR-LF back.
  std::string notice = th("บรรทัดแรก\r\nบรรทัดสอง");
  MultiLineEdit& box = d.multiLineEdit(bind(notice));
  std::string other;
  EditField& field = d.field(bind(other));
  testing::showAndActivate(&d);
  EXPECT_EQ(box.toPlainText(), QString::fromUtf8("บรรทัดแรก\nบรรทัดสอง"));
  box.setFocus();
  box.moveCursor(QTextCursor::End);
  QTest::keyClick(&box, Qt::Key_Return);
  // The character outside Cp874 is dropped, so only the Thai word reaches the new third line.
  testing::typeText(&box, QString::fromUtf8("สาม中"));
  // Moving the focus away is what writes the box's text back into notice.
  field.setFocus();
  EXPECT_EQ(notice, th("บรรทัดแรก\r\nบรรทัดสอง\r\nสาม"));
}

// OK closes only when its accept callback answers true, and the dialog then says it was
// accepted; Cancel, Esc and the close button never accept, even after a refused OK.
TEST_F(DialogTest, OkAcceptsOnlyWhenItsCheckPassesAndCancelNeverAccepts) {
  struct Case {
    const char* what;
    std::function<void(QWidget*)> close;
    bool accepted;
    int checks;
  };
  // The check passes only from its second call (++checks > 1), so refused-then-OK runs it twice
  // and accepts; Cancel, Esc and the close button never call it.
  const Case cases[] = {
      {"OK refused, then OK", [](QWidget* d) { testing::pressAccept(d); testing::pressAccept(d); }, true, 2},
      {"OK refused, then Cancel", [](QWidget* d) { testing::pressAccept(d); testing::pressCancel(d); }, false, 1},
      {"Esc", [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); }, false, 0},
      {"close button", [](QWidget* d) { d->close(); }, false, 0},
  };
  for (const Case& c : cases) {
    Dialog d(th("  ส่วนทดสอบ"));
    int checks = 0;
    const DialogButtons buttons = d.okCancel([&] { return ++checks > 1; });
    // okCancel supplies fixed Thai captions and makes OK the default button.
    EXPECT_EQ(buttons.accept.text(), QStringLiteral("&ตกลง"));
    EXPECT_EQ(buttons.cancel.text(), QStringLiteral("&ยกเลิก"));
    EXPECT_TRUE(buttons.accept.isDefault());
    testing::whenModal([&](QWidget* modal) { c.close(modal); });
    d.ACTIVATE();
    EXPECT_FALSE(d.isVisible()) << c.what;
    EXPECT_EQ(d.accepted(), c.accepted) << c.what;
    EXPECT_EQ(checks, c.checks) << c.what;
  }
}

// Captions of one column are as wide as the widest, whichever came first, so fields line up;
// a second column on the same lines keeps its own width, and a caption's "&" still hands the
// focus to the field after it.
TEST_F(DialogTest, ALabelColumnLinesUpItsFields) {
  Dialog d(th("  ส่วนทดสอบ"));
  std::string a(6, ' '), b(6, ' '), c(6, ' ');
  // Two LabelColumns on one dialog: left.line starts a new line with a left-column caption, and
  // right.beside adds a caption on the current line in its own column.
  LabelColumn left(d);
  LabelColumn right(d);
  Label& shortCaption = left.line(th("&รหัส"));
  EditField& first = named(d.field(bind(a), "@!"), "first");
  Label& beside = right.beside(th("ชื่อ"));
  d.field(bind(c), "@!");
  d.stretch();
  // This longer caption comes after the short one, yet the short caption is widened to match it
  // once shown.
  Label& longCaption = left.line(th("รหัสผ่านของผู้ใช้โปรแกรม"));
  EditField& second = named(d.field(bind(b), "@!"), "second");
  d.stretch();
  testing::showAndActivate(&d);
  EXPECT_EQ(shortCaption.width(), longCaption.width());
  EXPECT_EQ(first.x(), second.x());
  // The right column sizes to its own caption, so it stays narrower than the left.
  EXPECT_LT(beside.width(), longCaption.width());
  EXPECT_EQ(shortCaption.buddy(), &first);
  d.close();
}

}  // namespace
}  // namespace vemba::ui
