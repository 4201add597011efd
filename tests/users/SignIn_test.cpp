/*
 * Checks USERCHK against a small employee table. A matching code and password, typed in either
 * letter case, sign the employee in and fill the session's user and trustee. Each failing pair
 * leaves the session empty and shows nothing; only a missing table shows a message. passwordText
 * is checked on its own.
 */
#include "users/SignIn.h"

#include <gtest/gtest.h>

#include "UserFixture.h"

namespace vemba::users {
namespace {

using text::th;

class SignInTest : public ::testing::Test {
 protected:
  // BOSS and BOSSY share a beginning so that a prefix match can be told from an exact one; GONE is
  // marked deleted, and NEW has a blank stored password.
  void SetUp() override {
    f.addEmployee("BOSS", th("ผู้จัดการ"), "AB", std::string(30, '6'));
    f.addEmployee("BOSSY", "Other", "CD", std::string(30, '1'));
    f.addEmployee("GONE", "Left", "GO", std::string(30, '6'), /*deleted=*/true);
    f.addEmployee("NEW", "No password yet", "", std::string(30, '1'));
  }
  testing::UserFixture f;
};

TEST_F(SignInTest, ACodeAndPasswordTypedInLowerCaseSignIn) {
  EXPECT_TRUE(USERCHK(f.services, "boss", "ab"));
  EXPECT_EQ(f.session.CUSER, "BOSS");
  // The trustee stored with the employee is carried into the session on success.
  EXPECT_EQ(f.session.CTRUSTEE, std::string(30, '6'));
  EXPECT_TRUE(f.messages.shown().empty());
}

TEST_F(SignInTest, PairsThatDoNotHoldLeaveNobodySignedIn) {
  const struct {
    const char* code;
    const char* password;
    const char* why;
  } cases[] = {
      {"BOSS", "AC", "wrong password"},
      {"BOSS", "", "blank password"},
      {"BOS", "AB", "a code that only begins an employee's code"},
      {"NOBODY", "AB", "unknown code"},
      {"GONE", "GO", "an employee marked deleted"},
      {"NEW", "", "no password set yet"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(USERCHK(f.services, c.code, c.password)) << c.why;
    // Each refused pair must leave no user behind, so a later case cannot pass on an earlier
    // sign-in.
    EXPECT_TRUE(f.session.CUSER.empty()) << c.why;
  }
  EXPECT_TRUE(f.messages.shown().empty());
  // Run after the refusals: BOSS is met first, and stopping there must not hide BOSSY.
  EXPECT_TRUE(USERCHK(f.services, "BOSSY", "cd")) << "a longer code after a shorter one is found";
  EXPECT_EQ(f.session.CUSER, "BOSSY");
}

TEST_F(SignInTest, AMissingEmployeeTableSaysSoAndFails) {
  std::filesystem::remove(f.employeeFile());
  EXPECT_FALSE(USERCHK(f.services, "BOSS", "AB"));
  // Exactly one message, so the failure is reported once and not per lookup.
  ASSERT_EQ(f.messages.shown().size(), 1u);
  EXPECT_EQ(f.messages.last()->text, th("ไม่พบแฟ้ม ตารางรหัสพนักงาน"));
}

TEST(Password, IsSixUpperCaseCharacters) {
  // "ab" becomes "AB" plus four spaces, eight letters are cut to six, and an empty password gives
  // six spaces.
  EXPECT_EQ(passwordText("ab"), "AB    ");
  EXPECT_EQ(passwordText("abcdefgh"), "ABCDEF");
  EXPECT_EQ(passwordText(""), "      ");
}

}  // namespace
}  // namespace vemba::users
