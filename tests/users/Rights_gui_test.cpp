// The rights editor and the password change on the offscreen platform.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "GuiHelpers.h"
#include "UserFixture.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {
namespace {

using text::th;
using vemba::test::child;

class RightsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vemba::test::guiApp();
    f.addEmployee("CLERK", th("สมหญิง ใจดี"), "AB", std::string(26, '1') + "2345");
  }
  test::UserFixture f;
};

TEST_F(RightsDialogTest, ALevelAboveSixShowsTheLegendAndKeepsTheFocus) {
  storage::Table* employees = f.openFor("CLERK");
  ASSERT_NE(employees, nullptr);
  bool legendShown = false;
  bool focusKept = false;
  vemba::test::whenModal([&](QWidget* dialog) {
    vemba::test::activate(dialog);
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("  CLERK : สมหญิง ใจดี"));
    auto* first = child<QLineEdit>(dialog, "right1");
    first->selectAll();
    vemba::test::typeInto(first, QStringLiteral("7"));
    vemba::test::whenModal([&](QWidget* legend) {
      legendShown = legend->windowTitle() == QString::fromUtf8("  การกำหนดระดับอำนาจ");
      vemba::test::saveScreenshot(legend, "rights-legend");
      QTest::keyClick(legend, Qt::Key_Return);
    }, dialog);
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(legendShown);
    vemba::test::activate(dialog);
    QTRY_VERIFY(first->hasFocus());
    focusKept = true;
    first->selectAll();
    vemba::test::typeInto(first, QStringLiteral("4"));
    QTest::keyClick(first, Qt::Key_Tab);
    vemba::test::saveScreenshot(dialog, "rights-editor");
    vemba::ui::test::pressAccept(dialog);
  });
  TRUSTEE(f.services, *employees);
  EXPECT_TRUE(legendShown);
  EXPECT_TRUE(focusKept);
  EXPECT_EQ(f.stored("CLERK", "TRUSTEE"), "4" + std::string(25, '1') + "2345");
}

// An administrator types the 26 levels one after another with Tab from the moment the
// dialog opens: the first key lands in right 1 and each Tab goes to the next right number.
TEST_F(RightsDialogTest, TypingWithTabSetsTheRightsInTheirOrderFromTheFirstKey) {
  storage::Table* employees = f.openFor("CLERK");
  ASSERT_NE(employees, nullptr);
  std::string typed;
  for (int n = 1; n <= 26; ++n) typed += static_cast<char>('0' + (n * 5) % 7);  // 5 3 1 6 4 2 0 …
  std::vector<QString> visited;
  vemba::test::whenModal([&](QWidget* dialog) {
    vemba::test::activate(dialog);
    QTRY_VERIFY(child<QLineEdit>(dialog, "right1")->hasFocus());
    for (char digit : typed) {
      QWidget* field = QApplication::focusWidget();
      visited.push_back(field->objectName());
      QTest::keyClick(field, digit);
      QTest::keyClick(field, Qt::Key_Tab);
    }
    vemba::ui::test::pressAccept(dialog);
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
  vemba::test::whenModal([&](QWidget* dialog) {
    vemba::test::activate(dialog);
    vemba::test::typeInto(child<QLineEdit>(dialog, "oldPassword"), QStringLiteral("ab"));
    vemba::ui::test::pressAccept(dialog);  // new and repeated still blank
    openAfterBlank = dialog->isVisible();
    EXPECT_TRUE(child<QLineEdit>(dialog, "newPassword")->hasFocus());
    vemba::test::typeInto(child<QLineEdit>(dialog, "newPassword"), QStringLiteral("new1"));
    QTest::keyClick(child<QLineEdit>(dialog, "newPassword"), Qt::Key_Tab);
    vemba::test::typeInto(child<QLineEdit>(dialog, "repeated"), QStringLiteral("new1"));
    vemba::test::saveScreenshot(dialog, "password-change");
    vemba::ui::test::pressAccept(dialog);
  });
  PASSUSER(f.services, *employees);
  EXPECT_TRUE(openAfterBlank);
  ASSERT_EQ(f.messages.shown().size(), 1u);
  EXPECT_EQ(f.messages.last()->text, th("การเปลี่ยนรหัสใหม่เรียบร้อย"));
  EXPECT_EQ(platform::DECRYPT(f.stored("CLERK", "PASS_W")), "NEW1  ");
}

}  // namespace
}  // namespace vemba::users
