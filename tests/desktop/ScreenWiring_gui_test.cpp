// What the desktop gives the code tables beside the generic browser: the employee table's
// guard and its editor's password and rights buttons, acting on the employee's own record.

#include "desktop/ScreenWiring.h"

#include <gtest/gtest.h>

#include "codes/CodeKinds.h"
#include "support/GuiTest.h"
#include "users/UserFixture.h"

namespace vemba::desktop {
namespace {

TEST(ScreenWiring, OnlyTheEmployeeTableGetsAGuardAndRecordButtonsThatOpenItsOwnScreens) {
  vemba::testing::app();
  testing::UserFixture f;
  f.addEmployee("BOSS", "Boss", "AB", std::string(30, '6'));
  f.addEmployee("CLERK", "Clerk", "CD", std::string(30, '1'));

  for (int kind : {codes::kFarmer, codes::kMerchant, codes::kReport, codes::kProduct}) {
    const codes::TableExtras none = codeTableExtras(kind, f.services);
    EXPECT_FALSE(none.markGuard) << kind;
    EXPECT_TRUE(none.recordButtons.empty()) << kind;
  }

  const codes::TableExtras extras = codeTableExtras(codes::kEmployee, f.services);
  ASSERT_EQ(extras.recordButtons.size(), 2u);
  EXPECT_EQ(extras.recordButtons[0].name, "password");
  EXPECT_EQ(extras.recordButtons[1].name, "rights");

  // The last administrator keeps the table usable: the guard refuses to mark BOSS.
  storage::Table* employees = f.openFor("BOSS");
  ASSERT_NE(employees, nullptr);
  ASSERT_TRUE(extras.markGuard);
  EXPECT_FALSE(extras.markGuard(*employees, f.messages));
  EXPECT_FALSE(f.messages.shown().empty());

  // Each button opens its screen on the record the table stands on.
  for (const auto& [button, dialogName] :
       {std::pair{&extras.recordButtons[0], "passuser"}, {&extras.recordButtons[1], "trustee"}}) {
    QString opened;
    vemba::testing::whenModal([&](QWidget* dialog) {
      opened = dialog->objectName();
      vemba::testing::pressCancel(dialog);
    });
    button->act(*employees);
    EXPECT_EQ(opened, QString::fromLatin1(dialogName)) << button->name;
  }
}

}  // namespace
}  // namespace vemba::desktop
