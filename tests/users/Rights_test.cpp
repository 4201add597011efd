/*
 * Tests the rights rules and the rights editor. rightLevel reads level n from character n of a
 * rights string. Access::AUTHCHK compares a minimum level against the session's current string and
 * shows a refusal message on failure. TRUSCHK, editableRights and joinRights limit edited levels
 * to 0–6. RightsEditor stores edits for one employee and updates the session's string at once when
 * that employee is the signed-in user.
 */
#include "users/Rights.h"

#include <gtest/gtest.h>

#include "UserFixture.h"
#include "base/RecordingMessages.h"
#include "users/RightsEditor.h"

namespace vemba::users {
namespace {

using text::th;

// Right n is character n, counted from 1. A blank, letter or sign reads as 0, as does a right past
// the end of the string or right 0.
TEST(Rights, LevelsAreReadFromTheRightDigitAndNonDigitsReadAsZero) {
  const struct {
    std::string trustee;
    int right;
    int level;
  } cases[] = {
      {"123456", 1, 1},
      {"123456", 6, 6},
      {"0000000009", 10, 9},        // read as written; the editor never stores it
      {std::string(29, '0') + "4", 30, 4},
      {"12 4", 3, 0},               // a blank
      {"12A4", 3, 0},               // a letter
      {"12-4", 3, 0},
      {"1234", 5, 0},               // past the end of a short string
      {"", 1, 0},
      {"6", 0, 0},                  // no right 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rightLevel(c.trustee, c.right), c.level) << '"' << c.trustee << "\" right " << c.right;
  }
}

TEST(Rights, ABlankRightsStringRefusesEveryCommand) {
  app::Session settings;
  settings.CTRUSTEE = std::string(30, ' ');
  RecordingMessages messages;
  Access access(settings, messages);
  // Each refused check shows its own message, so there is one per right.
  for (int right = 1; right <= kRightsInUse; ++right) EXPECT_FALSE(access.AUTHCHK(right, 1)) << right;
  ASSERT_EQ(messages.shown().size(), static_cast<std::size_t>(kRightsInUse));
  EXPECT_EQ(messages.last()->text, th("คุณไม่มีอำนาจที่จะใช้คำสั่งนี้"));
  EXPECT_EQ(messages.last()->title, th("  ส่วนการกำหนดอำนาจ"));
}

TEST(Rights, TheCheckComparesTheMinimumWithTheCurrentRightsString) {
  app::Session settings;
  // Right 1 is level 3 and every other right is 0. Minimums 1 and 3 pass, 4 fails, and right 2
  // fails at any minimum. The two failures give two messages.
  settings.CTRUSTEE = "3" + std::string(29, '0');
  RecordingMessages messages;
  Access access(settings, messages);
  EXPECT_TRUE(access.AUTHCHK(1, 1));
  EXPECT_TRUE(access.AUTHCHK(1, 3));
  EXPECT_FALSE(access.AUTHCHK(1, 4));
  EXPECT_FALSE(access.AUTHCHK(2, 1));
  EXPECT_EQ(messages.shown().size(), 2u);
  // A change to the signed-in user's own rights counts from the next command.
  settings.CTRUSTEE[1] = '1';
  EXPECT_TRUE(access.AUTHCHK(2, 1));
}

TEST(Rights, TheEditorTakesOnlyLevelsZeroToSix) {
  for (const char* digit : {"0", "3", "6"}) EXPECT_TRUE(TRUSCHK(digit)) << digit;
  for (const char* digit : {"7", "9", " ", "", "A", "-", "12"}) EXPECT_FALSE(TRUSCHK(digit)) << '"' << digit << '"';

  // 1 and 6 are kept. The blank, the 7 (above six), the A and the 9 all become 0, and the 30
  // places are filled out with zeros.
  const auto values = editableRights("16 7A9");
  EXPECT_EQ(joinRights(values), "160000" + std::string(24, '0'));
}

TEST(Rights, TheLegendLinesArePaddedToOneWidth) {
  const auto& lines = legendLines();
  EXPECT_EQ(text::trim(lines[0]), th("0 = ไม่มีอำนาจ"));
  EXPECT_EQ(text::trim(lines[6]), th("6 = อำนาจเต็มที่"));
  for (const auto& line : lines) EXPECT_EQ(line.size(), lines[5].size());
  EXPECT_EQ(rightLabel(1), th("ส่วนการชั่งรับซื้อเข้า"));
  EXPECT_EQ(rightLabel(26), th("กำหนดค่าตัวแปร"));
}

class RightsEditorTest : public ::testing::Test {
 protected:
  testing::UserFixture f;
};

TEST_F(RightsEditorTest, CharactersTwentySevenToThirtySurviveExceptNonLevels) {
  f.addEmployee("CLERK", th("สมชาย"), "X", std::string(26, '1') + "5A83");
  storage::Table* employees = f.openFor("CLERK");
  ASSERT_NE(employees, nullptr);
  RightsEditor editor(f.services, *employees);
  ASSERT_TRUE(editor.loaded());
  EXPECT_EQ(editor.title(), "  CLERK : " + th("สมชาย"));
  // Characters 27–30 "5A83" load as 5, 0, 8, 3. Only the non-digit becomes 0, and the 8 survives
  // although it is above six.
  EXPECT_EQ(editor.value(27), "5");
  EXPECT_EQ(editor.value(28), "0");
  editor.value(2) = "4";
  ASSERT_TRUE(editor.save());
  // Saving writes right 2 as 4 and the tail as 5003. The signed-in session's string stays empty
  // because CLERK is not the signed-in user.
  EXPECT_EQ(f.stored("CLERK", "TRUSTEE"), "14" + std::string(24, '1') + "5003");
  EXPECT_TRUE(f.session.CTRUSTEE.empty()) << "another user's rights do not touch the signed-in ones";
}

TEST_F(RightsEditorTest, TheSignedInUsersOwnRightsChangeAtOnce) {
  f.addEmployee("BOSS", "Boss", "X", std::string(30, '6'));
  f.session.CUSER = "BOSS";
  f.session.CTRUSTEE = std::string(30, '6');
  storage::Table* employees = f.openFor("BOSS");
  ASSERT_NE(employees, nullptr);
  RightsEditor editor(f.services, *employees);
  editor.value(2) = "5";
  ASSERT_TRUE(editor.save());
  // BOSS is the signed-in user, so the session's string takes the edit at once and matches the
  // stored value.
  EXPECT_EQ(f.session.CTRUSTEE, "65" + std::string(28, '6'));
  EXPECT_EQ(f.stored("BOSS", "TRUSTEE"), f.session.CTRUSTEE);
}

}  // namespace
}  // namespace vemba::users
