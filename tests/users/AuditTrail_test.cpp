// Writing audit rows: which fields are compared for which kind, when a row is written and what
// it holds.

#include "users/AuditTrail.h"

#include <gtest/gtest.h>

#include "expr/Variables.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "storage/SharedAccess.h"
#include "support/TempYard.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/WorkspaceData.h"

namespace vemba::users {
namespace {

using testing::ymd;
using text::th;

// Tests AuditTrail, which writes an audit row when an old and a new expression give different
// values for an audited transaction kind. open adds one record to the kind's table, opens Audit
// under kAuditAlias and that table as "wdata", stands on the record, and builds the trail over the
// shared workspace, access, clock, user and expression environment. Tests link locals into the
// screen variables so expressions such as cUser read them. rows reads every audit row back,
// checking each was stamped with the fixed clock's 2 March 2026 and 14:05:09.
class AuditTrailTest : public ::testing::Test {
 protected:
  // Opens the table of `kind` as "wdata" and `Audit`, standing on the table's one record.
  void open(int kind, testing::FieldList stored) {
    const auto& def = yard::transactionTable(kind);
    yard.add(def.name, stored);
    const auto& audit = yard::auditTable();
    ASSERT_TRUE(access.OPEN(yard.data.string(), audit.name, audit.indexes[0].key, false,
                            audit.displayName, audit.indexes[0].file, kAuditAlias));
    ASSERT_TRUE(access.OPEN(yard.data.string(), def.name, def.indexes[0].key, false, def.name,
                            def.indexes[0].file, "wdata"));
    // The trail is built standing on the only record, so field expressions such as wdata->STAFF
    // read that record's values.
    ASSERT_TRUE(workspace.find("wdata")->goTop().isOk());
    trail = std::make_unique<AuditTrail>(workspace, access, clock, user, env);
  }

  struct Row {
    std::string ticket, staff, descrip, olddata, newdata;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows() {
    std::vector<Row> out;
    storage::Table& audit = *workspace.find(kAuditAlias);
    auto text = [&audit](const char* name) {
      return text::trimRight(*audit.text(*audit.fieldIndex(name)));
    };
    EXPECT_TRUE(audit.goTop().isOk());
    while (!audit.eof()) {
      EXPECT_EQ(*audit.date(*audit.fieldIndex("DATE")), ymd(2026, 3, 2));
      EXPECT_EQ(text("TIME"), "14:05:09");
      out.push_back({text("TICKET"), text("STAFF"), text("DESCRIP"), text("OLDDATA"),
                     text("NEWDATA")});
      EXPECT_TRUE(audit.skip().isOk());
    }
    return out;
  }

  testing::TempYard yard;
  RecordingMessages messages;
  // 14 * 3600 + 5 * 60 + 9 = 50709 seconds after midnight, which rows expects as 14:05:09.
  platform::FixedClock clock{DateTime{ymd(2026, 3, 2), 14 * 3600 + 5 * 60 + 9}};
  storage::Workspace workspace;
  yard::ExprKeyCompiler keys{&workspace};
  storage::SharedAccess access{workspace, messages, yard.fs, keys, {.clock = yard.clock}};
  yard::WorkspaceData data{&workspace};
  expr::Variables screen;
  // Field names are resolved through data over the workspace, and plain names through the screen
  // variables the tests link.
  expr::Environment env{&data, {&screen}, nullptr, &clock};
  std::string user = "U2";
  std::unique_ptr<AuditTrail> trail;
};

TEST_F(AuditTrailTest, WritesARowOnlyForAnAuditedKindWhoseValueChanged) {
  open(1, {{"TICKET", std::string("000001")}});
  struct Case {
    const char* tag;
    const char* oldValue;
    const char* newValue;
    const char* kinds;
    bool written;
  };
  // The tag's leading digit is the kind, and the kinds string lists the audited kinds. "1 3      "
  // lets 3-000005 through but not the two kind-2 cases. "123456   " lacks 7, so 7-000004 writes
  // nothing. The last case shows both expressions are skipped for an unaudited kind, so an unknown
  // name does not fail.
  const Case cases[] = {
      {"1-000001", "\"abc\"", "\"abd\"", "123456789", true},
      {"1-000002", "\"abc\"", "\"abc   \"", "123456789", false},  // trailing blanks ignored
      {"1-000003", "\"abc\"", "\" abc\"", "123456789", true},    // leading ones are not
      {"7-000004", "\"a\"", "\"b\"", "123456   ", false},
      {"3-000005", "\"a\"", "\"b\"", "1 3      ", true},
      {"2-000006", "\"a\"", "\"b\"", "1 3      ", false},
      {"2-000007", "nosuchname", "nosuchname", "1 3      ", false},  // never evaluated
  };
  std::vector<std::string> written;
  for (const auto& c : cases) {
    // The call succeeds whether or not a row is written. Only the rows read back tell the two
    // apart.
    ASSERT_TRUE(trail->AUDITADD(c.tag, c.oldValue, c.newValue, th("ราคา"), c.kinds).isOk())
        << c.tag;
    if (c.written) written.push_back(c.tag);
  }
  std::vector<std::string> tags;
  for (const auto& r : rows()) {
    tags.push_back(r.ticket);
    EXPECT_EQ(r.staff, "U2");
    EXPECT_EQ(r.descrip, th("ราคา"));
  }
  EXPECT_EQ(tags, written);
}

TEST_F(AuditTrailTest, AValueLongerThanItsFieldIsCutAndAFailureWritesNothing) {
  open(1, {{"TICKET", std::string("000001")}});
  const std::string longText(60, 'x');
  // A 60-character new value is stored as its first 40 characters, which is the NEWDATA width this
  // test relies on.
  ASSERT_TRUE(trail->AUDITADD("1-000001", "\"\"", "\"" + longText + "\"", "x", "123456789").isOk());
  ASSERT_EQ(rows().size(), 1u);
  EXPECT_EQ(rows()[0].newdata, std::string(40, 'x'));
  // An old expression that cannot be evaluated makes the call fail. The row count stays at 1, so
  // nothing partial was written.
  EXPECT_FALSE(trail->AUDITADD("1-000001", "cNoSuchValue", "\"a\"", "x", "123456789").isOk());
  EXPECT_EQ(rows().size(), 1u);
}

TEST_F(AuditTrailTest, AUserCodeLongerThanTheStaffFieldIsTheSameUserWhenItsStoredPartMatches) {
  // STAFF stores SOMPON. SOMPONG cut to that width equals it, and SOMPON equals it outright, so
  // neither is a change. Only SOMPORN differs, and it is written whole in both STAFF and NEWDATA.
  open(7, {{"TICKET", std::string("000009")}, {"STAFF", std::string("SOMPON")}});
  screen.link("cUser", &user);
  for (const char* who : {"SOMPONG", "SOMPON", "SOMPORN"}) {
    user = who;
    ASSERT_TRUE(trail->AUDITADD("7-000009", "wdata->STAFF", "cUser", th("พนักงานชั่ง"), "123456789")
                    .isOk());
  }
  // Only the user whose code is stored differently is a change.
  EXPECT_EQ(rows(), (std::vector<Row>{{"7-000009", "SOMPORN", th("พนักงานชั่ง"), "SOMPON", "SOMPORN"}}));
}

TEST_F(AuditTrailTest, ADepositWhoseAmountChangedLeavesOneAmountRow) {
  open(7, {{"TICKET", std::string("000009")}, {"COMPANY", std::string("M01")},
           {"REMARK1", std::string("deposit")}, {"DATE", ymd(2026, 3, 1)},
           {"TIME", std::string("09:00:00")}, {"AMOUNT", 50000}, {"STAFF", std::string("U2")}});
  std::string ticket = "000009", company = "M01", remark1 = "deposit", remark2, time = "09:00:00";
  Date date = ymd(2026, 3, 1);
  double amount = 60000;
  screen.link("cTicket", &ticket);
  screen.link("cCompany", &company);
  screen.link("cRemark1", &remark1);
  screen.link("cRemark2", &remark2);
  screen.link("cDate", &date);
  screen.link("cTime", &time);
  screen.link("cAmount", &amount);
  screen.link("cUser", &user);
  // The weighing fields (truck, weights, prices) are not in this table: they must never be
  // evaluated for a deposit.
  ASSERT_TRUE(trail->auditReversal(7, ticket).isOk());
  EXPECT_EQ(rows(), (std::vector<Row>{{"7-000009", "U2", th("จำนวน"), "  50000.00", "  60000.00"}}));
}

}  // namespace
}  // namespace vemba::users
