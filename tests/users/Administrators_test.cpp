// Keeping someone who can manage the users: the rights editor refuses to lower the last
// administrator's right 16, and a reset from the yard's machine lets a user back in and
// leaves its trace in the audit trail.

#include <gtest/gtest.h>

#include "UserFixture.h"
#include "users/AuditTrail.h"
#include "users/RightsEditor.h"
#include "users/SignIn.h"
#include "users/UserReset.h"

namespace vemba::users {
namespace {

using text::th;

// All 30 rights at level 6.
const std::string kAdmin = std::string(30, '6');
// Level 6 everywhere except right 16, the employee table.
const std::string kAlmost = std::string(15, '6') + "5" + std::string(14, '6');

// A fresh UserFixture per test.
class AdministratorsTest : public ::testing::Test {
 protected:
  testing::UserFixture f;
};

// ADMIN lowers its own right 16 from 6 to 5. This is saved only when another administrator without
// the deletion mark keeps level 6 there; a marked one does not count.
TEST_F(AdministratorsTest, TheRightsEditorKeepsOneAdministratorWhoCanSignIn) {
  struct Case {
    const char* name;
    bool otherAdmin;      // BOSS also has level 6 for right 16
    bool otherMarked;     // and carries the deletion mark
    bool saved;
  };
  const Case cases[] = {{"the only administrator", false, false, false},
                        {"another administrator", true, false, true},
                        {"the other one is delete-marked", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, so the employees and recorded messages of one row do not reach
    // the next.
    testing::UserFixture y;
    y.addEmployee("ADMIN", th("ผู้ดูแล"), "AB", kAdmin);
    y.addEmployee("BOSS", th("เจ้าของ"), "CD", c.otherAdmin ? kAdmin : kAlmost, c.otherMarked);
    y.addEmployee("CLERK", th("พนักงาน"), "EF", kAlmost);
    storage::Table* employees = y.openFor("ADMIN");
    ASSERT_NE(employees, nullptr);
    RightsEditor editor(y.services, *employees);
    // Lowering only position 16 turns ADMIN's stored rights into exactly kAlmost.
    editor.value(16) = "5";
    EXPECT_EQ(editor.save(), c.saved);
    // A refused save leaves the stored rights as they were.
    EXPECT_EQ(y.stored("ADMIN", "TRUSTEE"), c.saved ? kAlmost : kAdmin);
    if (!c.saved) {
      // A refusal shows exactly one message, an Alert whose text contains the given Thai phrase.
      ASSERT_EQ(y.messages.shown().size(), 1u);
      EXPECT_EQ(y.messages.last()->kind, MessageKind::Alert);
      EXPECT_NE(y.messages.last()->text.find(th("อำนาจเต็มที่")), std::string::npos);
    }
  }
}

// CLERK's right 16 goes up from level 1 to 6: saved, with no message at all.
TEST_F(AdministratorsTest, RaisingOrKeepingRightsIsNeverRefused) {
  f.addEmployee("ADMIN", th("ผู้ดูแล"), "AB", kAdmin);
  f.addEmployee("CLERK", th("พนักงาน"), "EF", std::string(30, '1'));
  storage::Table* employees = f.openFor("CLERK");
  ASSERT_NE(employees, nullptr);
  RightsEditor editor(f.services, *employees);
  editor.value(16) = "6";
  EXPECT_TRUE(editor.save());
  EXPECT_TRUE(f.messages.shown().empty());
}

// SetUp creates the audit table empty in the fixture's folder from the yard's table definition;
// auditRows reads back what the reset wrote there.
class UserResetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& audit = yard::auditTable();
    Status made = storage::Table::create(f.files, (f.folder() / (audit.name + ".DBF")).string(),
                                         audit.fields, f.clock);
    ASSERT_TRUE(made.isOk()) << made.message();
  }

  // The audit rows as "TICKET|STAFF|DESCRIP|OLDDATA|NEWDATA", trailing blanks trimmed.
  std::vector<std::string> auditRows() {
    std::vector<std::string> rows;
    auto table =
        storage::Table::open(f.files, (f.folder() / "Audit.DBF").string(), {.clock = f.clock});
    EXPECT_TRUE(table.isOk());
    storage::Table& t = **table;
    // Walks from the first record until a status fails or the end of the table is reached.
    for (Status s = t.goTop(); s && !t.eof(); s = t.skip()) {
      std::string row;
      for (const char* name : {"TICKET", "STAFF", "DESCRIP", "OLDDATA", "NEWDATA"}) {
        if (!row.empty()) row += "|";
        // Trailing blanks are trimmed from each field before the fields are joined with '|'.
        row += text::trimRight(*t.text(*t.fieldIndex(name)));
      }
      rows.push_back(row);
    }
    return rows;
  }

  testing::UserFixture f;
};

TEST_F(UserResetTest, AResetLetsAMarkedAdministratorSignInAgainAndIsAudited) {
  // ADMIN carries the deletion mark and kAlmost, so signing in as an administrator is impossible
  // until the reset.
  f.addEmployee("ADMIN", th("ผู้ดูแล"), "LOST", kAlmost, true);
  // The code is given in lower case yet resolves to ADMIN. The 26 rights digits replace positions
  // 1 to 26 only.
  UserResetRequest request{"admin", "new1", kAdmin.substr(0, 26), "vembactl"};
  auto done = resetUser(f.services, f.folder(), request);
  ASSERT_TRUE(done.isOk()) << done.status().message();
  EXPECT_EQ(done->code, "ADMIN");
  EXPECT_TRUE(done->recalled);
  // 26 sixes from the request, then positions 27 to 30 as stored, which are sixes in kAlmost.
  EXPECT_EQ(done->rights, std::string(26, '6') + "6666");  // 27-30 kept as stored

  // Signing in with the lower-case code and the new password works, and the session gets the full
  // rights.
  EXPECT_TRUE(USERCHK(f.services, "admin", "new1"));
  EXPECT_EQ(f.session.CTRUSTEE, kAdmin);
  // Three rows in this order: the password (with no old value), the rights from old to new, and
  // the deletion mark removed.
  EXPECT_EQ(auditRows(), (std::vector<std::string>{
                             "ADMIN|vembactl|" + th("รหัสผ่าน") + "||" + th("ตั้งรหัสผ่านใหม่"),
                             "ADMIN|vembactl|" + th("อำนาจ") + "|" + kAlmost + "|" + kAdmin,
                             "ADMIN|vembactl|" + th("เครื่องหมายลบ") + "|" + th("ลบ") + "|" + th("ยกเลิก")}));
}

// Every request is refused. ADMIN keeps its rights and can still sign in with the old password,
// and the audit table stays empty after all rows.
TEST_F(UserResetTest, AMalformedOrHarmfulRequestChangesNothing) {
  f.addEmployee("ADMIN", th("ผู้ดูแล"), "AB", kAdmin);
  struct Case {
    const char* name;
    UserResetRequest request;
  };
  const Case cases[] = {
      {"unknown employee", {"NOBODY", "x", std::nullopt, "vembactl"}},
      {"no password", {"ADMIN", "", std::nullopt, "vembactl"}},
      {"password too long", {"ADMIN", "1234567", std::nullopt, "vembactl"}},
      {"level 7", {"ADMIN", "x", "67", "vembactl"}},
      {"not a digit", {"ADMIN", "x", "6a", "vembactl"}},
      {"last administrator lowered", {"ADMIN", "x", kAlmost, "vembactl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(resetUser(f.services, f.folder(), c.request).isOk());
    EXPECT_EQ(f.stored("ADMIN", "TRUSTEE"), kAdmin);
    EXPECT_TRUE(USERCHK(f.services, "ADMIN", "AB"));
  }
  EXPECT_TRUE(auditRows().empty());
}

}  // namespace
}  // namespace vemba::users
