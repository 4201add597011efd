// One deposit and one stock adjustment typed into the real windows: the new-document button,
// the merchant and product codes, the amount, the save and its receipt question answered yes,
// which sends the receipt to the printer.

#include "accounts/ui/MoneyScreens.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "accounts/MoneyFixture.h"
#include "support/GuiTest.h"
#include "ui/BitmapButton.h"
#include "weighing/FieldRead.h"

namespace vemba::accounts {
namespace {


class MoneyWindowTest : public testing::MoneyFixture {
 protected:
  void SetUp() override {
    testing::app();
    MoneyFixture::SetUp();
  }

  static void type(QWidget* window, const char* field, const QString& text) {
    auto* edit = testing::child<QLineEdit>(window, field);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled() && !edit->isReadOnly())
        << field << " enabled " << edit->isEnabled() << " readOnly " << edit->isReadOnly();
    edit->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    testing::typeText(edit, text);
  }

  static void press(QWidget* window, const char* button) {
    auto* b = testing::child<ui::BitmapButton>(window, button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << button;
    b->press();
  }

  // Enters one document through the window and closes it.
  void enterThroughWindow(int kind, bool withProduct, const QString& amount,
                          const char* screenshot) {
    MoneyScreen& s = openScreen(kind);
    messages.script({true});  // print the receipt
    testing::whenModal([&](QWidget* window) {
      testing::activate(window);
      // A merchant code half typed does not stand in the way of cancelling.
      press(window, "new");
      type(window, "company", QStringLiteral("ZZ"));
      press(window, "cancel");
      EXPECT_FALSE(s.entering());
      press(window, "new");
      EXPECT_TRUE(s.entering());
      EXPECT_TRUE(s.editable(Field::Company));
      type(window, "company", QStringLiteral("M01"));
      if (withProduct) type(window, "product", QStringLiteral("P02"));
      type(window, "amount", amount);
      press(window, "save");
      testing::saveScreenshot(window, screenshot);
      press(window, "close");
    });
    showMoneyScreen(s, yard.tables / "library");
  }
};

TEST_F(MoneyWindowTest, DepositTypedAndItsReceiptPrinted) {
  enterThroughWindow(7, false, QStringLiteral("50000"), "accounts_deposit");
  EXPECT_FALSE(screen->entering());
  EXPECT_DOUBLE_EQ(weighing::numberOf(wdata(), "AMOUNT"), 50000);
  EXPECT_EQ(text::trim(weighing::textOf(wdata(), "COMPANY")), "M01");
  EXPECT_DOUBLE_EQ(statusValue(clock.today(), "M01", "M_IN"), 50000);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], (testing::RecordingPrinter::Job{7, "Ticket7", "wdata->print", false}));
}

TEST_F(MoneyWindowTest, StockAdjustmentTypedAndItsReceiptPrinted) {
  enterThroughWindow(9, true, QStringLiteral("-1500"), "accounts_stock_adjustment");
  EXPECT_DOUBLE_EQ(weighing::numberOf(wdata(), "AMOUNT"), -1500);
  EXPECT_EQ(text::trim(weighing::textOf(wdata(), "PRODUCT")), "P02");
  EXPECT_DOUBLE_EQ(statusValue(clock.today(), "M01", "P_ADJ"), -1500);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].form, "Ticket9");
}

}  // namespace
}  // namespace vemba::accounts
