/*
 * Tests PasswordChange over a fresh one-employee fixture per case. The repeat check decides first,
 * then the old password. A successful change stores the new password enciphered, upper-cased and
 * padded to six characters. Each outcome shows one message and plays one 900 Hz beep.
 */
#include "users/PasswordChange.h"

#include <gtest/gtest.h>

#include "UserFixture.h"

namespace vemba::users {
namespace {

using text::th;
using Outcome = PasswordChange::Outcome;

// The old password matches in any case, so "ab" passes for AB. The third case has both errors but
// reports NotRepeated, so the repeat is checked first. A repeat of "xy" for "xyz" also fails. With
// nothing stored, any old password is accepted, and "first" repeated as "FIRST" still counts as
// the same.
TEST(PasswordChange, ChecksRepeatThenOldPasswordAndStoresTheNewOneEnciphered) {
  const struct {
    const char* stored;  // as typed when it was set; "" = none set
    const char* old;
    const char* fresh;
    const char* repeated;
    Outcome outcome;
    const char* message;
    const char* storedAfter;  // the password that then signs in
  } cases[] = {
      {"AB", "ab", "xyz", "xyz", Outcome::Changed, "การเปลี่ยนรหัสใหม่เรียบร้อย", "XYZ"},
      {"AB", "zz", "xyz", "xyz", Outcome::WrongOld, "ระบุรหัสเดิมไม่ถูกต้อง", "AB"},
      {"AB", "zz", "xyz", "xyw", Outcome::NotRepeated, "การทวนรหัสใหม่ไม่ถูกต้อง", "AB"},
      {"AB", "ab", "xyz", "xy", Outcome::NotRepeated, "การทวนรหัสใหม่ไม่ถูกต้อง", "AB"},
      {"", "anything", "first", "FIRST", Outcome::Changed, "การเปลี่ยนรหัสใหม่เรียบร้อย", "FIRST"},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps one case's stored password from carrying into the next.
    testing::UserFixture f;
    f.addEmployee("CLERK", "Clerk", c.stored, std::string(30, '1'));
    storage::Table* employees = f.openFor("CLERK");
    ASSERT_NE(employees, nullptr);
    PasswordChange change(f.services, *employees);
    ASSERT_TRUE(change.loaded());
    EXPECT_EQ(change.title(), "  CLERK - Clerk");
    change.oldPassword = c.old;
    change.newPassword = c.fresh;
    change.repeated = c.repeated;
    EXPECT_EQ(change.accept(), c.outcome) << c.message;
    ASSERT_EQ(f.messages.shown().size(), 1u);
    EXPECT_EQ(f.messages.last()->text, th(c.message));
    EXPECT_EQ(f.messages.last()->title, th("  ส่วนการกำหนดรหัสผ่าน"));
    ASSERT_EQ(f.player.requests().size(), 1u) << "one beep";
    EXPECT_EQ(f.player.requests()[0].hz, 900);
    // The stored value is deciphered and compared with the expected password padded to six. A
    // failed change leaves AB in place.
    EXPECT_EQ(platform::DECRYPT(f.stored("CLERK", "PASS_W")), text::padRight(c.storedAfter, 6)) << c.message;
  }
}

}  // namespace
}  // namespace vemba::users
