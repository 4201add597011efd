// The rights editor and the password change on the offscreen platform.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "support/GuiTest.h"
#include "UserFixture.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {
namespace {

using text::th;
using vemba::testing::find;

// Drives the rights editor and the password-change dialog through TRUSTEE and PASSUSER on the
// offscreen platform. SetUp starts the test application and adds CLERK with password AB and a
// 30-character rights string whose last four characters are 2345. Each test scripts the modal
// dialog with whenModal before calling the entry point that opens it, then reads back what was
// stored for CLERK. The tests check the legend for out-of-range levels, the focus order of the 26
// right fields, and how blank password fields are refused.
class RightsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vemba::testing::app();
    f.addEmployee("CLERK", th("สมหญิง ใจดี"), "AB", std::string(26, '1') + "2345");
  }
  testing::UserFixture f;
};

TEST_F(RightsDialogTest, ALevelAboveSixShowsTheLegendAndKeepsTheFocus) {
  storage::Table* employees = f.openFor("CLERK");
  ASSERT_NE(employees, nullptr);
  bool legendShown = false;
  bool focusKept = false;
  vemba::testing::whenModal([&](QWidget* dialog) {
    vemba::testing::activate(dialog);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("  CLERK : สมหญิง ใจดี"));
    auto* first = find<QLineEdit>(dialog, "right1");
    first->selectAll();
    vemba::testing::typeText(first, QStringLiteral("7"));
    // The inner handler excludes the rights dialog, so it fires for the legend that a level of 7
    // brings up on Tab.
    vemba::testing::whenModal([&](QWidget* legend) {
      legendShown = legend->windowTitle() == QString::fromUtf8("  การกำหนดระดับอำนาจ");
      vemba::testing::saveScreenshot(legend, "rights-legend");
      QTest::keyClick(legend, Qt::Key_Return);
    }, dialog);
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(legendShown);
    // The rights dialog is made active again after the legend closes. Focus must then be back in
    // right1, so the value can be corrected.
    vemba::testing::activate(dialog);
    QTRY_VERIFY(first->hasFocus());
    focusKept = true;
    first->selectAll();
    vemba::testing::typeText(first, QStringLiteral("4"));
    QTest::keyClick(first, Qt::Key_Tab);
    vemba::testing::saveScreenshot(dialog, "rights-editor");
    vemba::testing::pressAccept(dialog);
  });
  TRUSTEE(f.services, *employees);
  EXPECT_TRUE(legendShown);
  EXPECT_TRUE(focusKept);
  // Only right 1 changed, to 4. The other 25 edited rights stay 1, and characters 27–30 keep 2345.
  EXPECT_EQ(f.stored("CLERK", "TRUSTEE"), "4" + std::string(25, '1') + "2345");
}

// An administrator types the 26 levels one after another with Tab from the moment the
// dialog opens: the first key lands in right 1 and each Tab goes to the next right number.
TEST_F(RightsDialogTest, TypingWithTabSetsTheRightsInTheirOrderFromTheFirstKey) {
  storage::Table* employees = f.openFor("CLERK");
  ASSERT_NE(employees, nullptr);
  std::string typed;
  // (n * 5) % 7 stays in 0..6, so every digit is a valid level. For example n = 4 gives 20 % 7 =
  // 6.
  for (int n = 1; n <= 26; ++n) typed += static_cast<char>('0' + (n * 5) % 7);  // 5 3 1 6 4 2 0 …
  std::vector<QString> visited;
  testing::whenModal([&](QWidget* dialog) {
    testing::activate(dialog);
    QTRY_VERIFY(testing::find<QLineEdit>(dialog, "right1")->hasFocus());
    for (char digit : typed) {
      // The current focus is read before each key, so the test follows wherever Tab actually
      // lands.
      QWidget* field = QApplication::focusWidget();
      visited.push_back(field->objectName());
      QTest::keyClick(field, digit);
      QTest::keyClick(field, Qt::Key_Tab);
    }
    vemba::testing::pressAccept(dialog);
  });
  TRUSTEE(f.services, *employees);
  ASSERT_EQ(visited.size(), 26u);
  for (int n = 1; n <= 26; ++n) EXPECT_EQ(visited[n - 1], QStringLiteral("right%1").arg(n));
  EXPECT_EQ(f.stored("CLERK", "TRUSTEE"), typed + "2345");
}

TEST_F(RightsDialogTest, ThePasswordChangeRefusesBlankFieldsThenMakesItsOneAttempt) {
  storage::Table* employees = f.openFor("CLERK");
  ASSERT_NE(employees, nullptr);
  bool openAfterBlank = false;
  vemba::testing::whenModal([&](QWidget* dialog) {
    vemba::testing::activate(dialog);
    vemba::testing::typeText(find<QLineEdit>(dialog, "oldPassword"), QStringLiteral("ab"));
    vemba::testing::pressAccept(dialog);  // new and repeated still blank
    openAfterBlank = dialog->isVisible();
    EXPECT_TRUE(find<QLineEdit>(dialog, "newPassword")->hasFocus());
    vemba::testing::typeText(find<QLineEdit>(dialog, "newPassword"), QStringLiteral("new1"));
    QTest::keyClick(find<QLineEdit>(dialog, "newPassword"), Qt::Key_Tab);
    vemba::testing::typeText(find<QLineEdit>(dialog, "repeated"), QStringLiteral("new1"));
    vemba::testing::saveScreenshot(dialog, "password-change");
    vemba::testing::pressAccept(dialog);
  });
  PASSUSER(f.services, *employees);
  EXPECT_TRUE(openAfterBlank);
  ASSERT_EQ(f.messages.shown().size(), 1u);
  EXPECT_EQ(f.messages.last()->text, th("การเปลี่ยนรหัสใหม่เรียบร้อย"));
  // new1 is stored upper-cased and padded to six.
  EXPECT_EQ(platform::DECRYPT(f.stored("CLERK", "PASS_W")), "NEW1  ");
}

}  // namespace
}  // namespace vemba::users
