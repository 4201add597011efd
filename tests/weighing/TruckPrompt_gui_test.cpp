// The truck prompt and the waiting list bound to the lookup: the list opens from the prompt
// with the plate still empty, its choice fills the plate, and the answer follows the plate.

#include "weighing/ui/TruckPrompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/Cp874.h"
#include "ui/BrowseGrid.h"
#include "support/GuiTest.h"
#include "weighing/SessionFixture.h"

namespace vemba::weighing {
namespace {

using testing::ymd;

class TruckPromptTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    testing::app();
    openSession(1);
    addRecord({{"STAT", std::string("1")}, {"TICKET", std::string("000001")},
               {"TRUCK", std::string("80-1234")}, {"DAYIN", ymd(2026, 3, 1)},
               {"TMIN", std::string("08:10:00")}, {"WIN", 12340}});
    addRecord({{"STAT", std::string("1")}, {"TICKET", std::string("000002")},
               {"TRUCK", std::string("70-5555")}, {"DAYIN", ymd(2026, 3, 1)},
               {"TMIN", std::string("08:20:00")}, {"WIN", 9870}});
    ASSERT_TRUE(wdata().lockRecord().isOk());
    ASSERT_TRUE(wdata().deleteRecord().isOk());
    ASSERT_TRUE(wdata().unlock().isOk());
  }

  // Makes the dialog the active window, so the focus and typing reach its fields.
};

TEST_F(TruckPromptTest, TheWaitingListFillsThePlateAndTheOpenTicketIsFound) {
  QString plateShown;
  testing::whenModal([&](QWidget* prompt) {
    testing::activate(prompt);
    // The list opens while the plate is still empty.
    testing::whenModal(
        [&](QWidget* list) {
          auto* grid = testing::child<ui::BrowseGrid>(list, "waitingGrid");
          EXPECT_EQ(grid->model()->rowCount(), 2);
          QTest::keyClick(grid, Qt::Key_Down);  // the second row: 80-1234 (plate order)
          testing::saveScreenshot(list, "weighing_waiting_list");
          vemba::testing::pressAccept(list);
        },
        prompt);
    testing::child<QPushButton>(prompt, "waitingButton")->click();
    plateShown = testing::child<QLineEdit>(prompt, "plateEdit")->text();
    testing::saveScreenshot(prompt, "weighing_truck_prompt");
    vemba::testing::pressAccept(prompt);
  });
  EXPECT_EQ(GETTRUCK(context(), true), kTruckOpen);
  EXPECT_EQ(plateShown.trimmed(), QStringLiteral("80-1234"));
  EXPECT_EQ(std::string(*wdata().text(*wdata().fieldIndex("TICKET"))), "000001");
  EXPECT_EQ(values().cTruck, text::padRight("80-1234", 20));
}

TEST_F(TruckPromptTest, AnEmptyPlateIsRefusedAndATypedOneIsUpperCased) {
  bool stayedOpen = false;
  testing::whenModal([&](QWidget* prompt) {
    testing::activate(prompt);
    vemba::testing::pressAccept(prompt);  // empty: the check keeps the dialog
    stayedOpen = prompt->isVisible();
    auto* plate = testing::child<QLineEdit>(prompt, "plateEdit");
    plate->setFocus();
    testing::typeText(plate, QStringLiteral("kb-1"));
    vemba::testing::pressAccept(prompt);
  });
  EXPECT_EQ(GETTRUCK(context(), true), kTruckNew);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(values().cTrk, text::padRight("KB-1", 20));

  testing::whenModal([&](QWidget* prompt) { vemba::testing::pressCancel(prompt); });
  EXPECT_EQ(GETTRUCK(context(), true), kTruckCancelled);
  EXPECT_EQ(GETTRUCK(context(), false), kTruckEdit);
}

}  // namespace
}  // namespace vemba::weighing
