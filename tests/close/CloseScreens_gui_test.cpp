// The calculation's windows: the range dialog refuses a first day before the lock date and then
// goes with the corrected range, and the running-message window shows each stage's text and
// its share of the work on the bar.

#include "close/ui/CloseScreens.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "close/CloseFixture.h"
#include "support/GuiTest.h"
#include "ui/QtText.h"

namespace vemba::close {
namespace {

using testing::ymd;

class CloseScreensGuiTest : public testing::CloseFixture {
 protected:
  // Calls testing::app() before any test body runs, so every window these tests build is made with
  // the application in place. The yard and the merchant helpers come from the fixture.
  void SetUp() override { testing::app(); }
};

// Selects the whole field before typing, so the digits replace what the dialog proposed instead of
// being added to it. The digits are day, month, year; "09032026" is 9 March 2026. A missing field
// fails with its name.
void typeDate(QWidget* dialog, const char* field, const QString& digits) {
  auto* edit = testing::find<QLineEdit>(dialog, field);
  ASSERT_NE(edit, nullptr) << field;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, digits);
}

TEST_F(CloseScreensGuiTest, TheDialogRefusesADayBeforeTheLockAndCalculatesTheRangeChosen) {
  merchant("M01");
  weighing(1, "M01", ymd(2026, 3, 12), "09:00:00", 3000, 1000, 0);
  // The lock day is 10 March and the last calculated day is the 15th. A first day of the 9th is
  // refused; the 11th is accepted.
  yard.settings.CLOCKAC = ymd(2026, 3, 10);
  yard.settings.CLASTAC = ymd(2026, 3, 15);
  bool refused = false;
  testing::whenModal([&](QWidget* dialog) {
    EXPECT_EQ(dialog->objectName(), QStringLiteral("closeRange"));
    EXPECT_EQ(dialog->windowTitle(), ui::toQString(text::th("  ส่วนทำการคำนวณ")));
    typeDate(dialog, "firstEdit", QStringLiteral("09032026"));
    testing::pressAccept(dialog);
    // Checked inside the callback: after the second accept the dialog closes, so the refusal can
    // only be seen here. It counts only if the dialog stayed open and the last message recorded is
    // the lock message.
    refused = dialog->isVisible() && messages.last() != nullptr &&
              messages.last()->text == text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล");
    typeDate(dialog, "firstEdit", QStringLiteral("11032026"));
    typeDate(dialog, "lastEdit", QStringLiteral("13032026"));
    testing::pressAccept(dialog);
  });
  app::Services& p = parts();
  EXPECT_EQ(runCloseCalc(p, true), CloseResult::Done);
  EXPECT_TRUE(refused);
  // After the run, the last calculated day is the last day chosen (the 13th), not the 15th it was
  // before.
  EXPECT_EQ(yard.settings.CLASTAC, ymd(2026, 3, 13));
  // Whether 09:00 counts for the 12th or, past a cut-off, the 13th, it lies within 11–13 March. So
  // the 3000 − 1000 = 2000 net reaches the goods brought forward to the 14th.
  EXPECT_EQ(row(ymd(2026, 3, 14), "M01").at("P_BEG"), 2000);
}

TEST_F(CloseScreensGuiTest, TheRunningWindowShowsTheStageAndItsShareOnTheBar) {
  QtCloseScreens screens;
  QString shown;
  int meter = -1, maximum = -1;
  // The work runs while the running window is shown, so the window is looked for from inside it.
  screens.running([&](CalcProgress& progress) {
    progress.update({10, text::th("คำนวณรหัสพ่อค้า ") + "M07", "M07", 0.75});
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->objectName() != QStringLiteral("closeRunning") || !w->isVisible()) continue;
      EXPECT_EQ(w->windowTitle(), ui::toQString(text::th("  ส่วนทำการคำนวณข้อมูล")));
      shown = testing::find<QLabel>(w, "closeStage")->text();
      meter = testing::find<QProgressBar>(w, "closeMeter")->value();
      maximum = testing::find<QProgressBar>(w, "closeMeter")->maximum();
    }
  });
  EXPECT_EQ(shown, ui::toQString(text::th("คำนวณรหัสพ่อค้า M07")));
  // Compares a 3:4 ratio so no particular maximum is assumed: a maximum of 1000 needs a value of
  // 750.
  EXPECT_EQ(meter * 4, maximum * 3);
}

}  // namespace
}  // namespace vemba::close
