// The deposit, withdrawal and stock adjustment screens over real tables: what a saved document
// posts to `status` and what its deletion mark takes back, an edit moving a document between
// status days, the amount rules, the presets of a new document, the buttons by right level,
// the receipt question, and edits refused over a document another station changed meanwhile.

#include "accounts/MoneyScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "accounts/MoneyFixture.h"
#include "weighing/FieldRead.h"

namespace vemba::accounts {
namespace {

using testing::ymd;

class MoneyScreenTest : public testing::MoneyFixture {
 protected:
  std::set<Button> enabledButtons() const {
    std::set<Button> on;
    for (int b = 0; b < kButtonCount; ++b) {
      if (screen->enabled(static_cast<Button>(b))) on.insert(static_cast<Button>(b));
    }
    return on;
  }
  std::set<Field> editableFields() const {
    std::set<Field> on;
    for (int f = 0; f < kFieldCount; ++f) {
      if (screen->editable(static_cast<Field>(f))) on.insert(static_cast<Field>(f));
    }
    return on;
  }
  Date today() const { return clock.today(); }
};

// Each kind posts its amount and one count to the merchant's row of the document's day, and
// the deletion mark takes both away again; unmarking posts them once more.
TEST_F(MoneyScreenTest, SavedDocumentPostsAndItsDeletionMarkTakesItBack) {
  struct Case {
    int kind;
    double amount;
    const char* column;
    const char* count;
  };
  const Case cases[] = {{7, 50000, "M_IN", "Q_R1"},
                        {8, 12500.5, "M_OUT", "Q_R2"},
                        {9, -1500, "P_ADJ", "Q_SK"}};
  int day = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    clock.set(DateTime{ymd(2026, 3, day++), 10 * 3600});  // each kind on a day of its own
    MoneyScreen& s = openScreen(c.kind);
    enter("M01", c.amount);
    const std::map<std::string, double> posted{{c.column, c.amount}, {c.count, 1}};
    EXPECT_EQ(statusRow(today(), "M01"), posted);
    if (c.kind == 9) {
      EXPECT_DOUBLE_EQ(s.values().cStock, -1500);  // the balance line follows
    }
    EXPECT_EQ(s.values().cStat, text::th("ปกติ"));

    messages.script({true});
    s.toggleDelete();
    EXPECT_EQ(s.values().cStat, text::th("สั่งลบ"));
    EXPECT_TRUE(statusRow(today(), "M01").empty());
    EXPECT_FALSE(s.enabled(Button::Edit));
    EXPECT_FALSE(s.enabled(Button::Print));

    messages.script({true});
    s.toggleDelete();
    EXPECT_EQ(statusRow(today(), "M01"), posted);
    s.close();
  }
}

TEST_F(MoneyScreenTest, DocumentIsWrittenWithItsNumberAndStaffAndTheReceiptIsOffered) {
  MoneyScreen& s = openScreen(7);
  enter("M01", 50000, "", /*print=*/true);
  storage::Table& t = wdata();
  EXPECT_EQ(weighing::textOf(t, "TICKET"), s.values().cTicket);
  EXPECT_EQ(text::trim(weighing::textOf(t, "TICKET")), "000001");
  EXPECT_EQ(text::trim(weighing::textOf(t, "STAFF")), "U1");
  EXPECT_EQ(weighing::dateOf(t, "DATE"), today());
  EXPECT_EQ(text::trim(weighing::textOf(t, "TIME")), "10:00:00");
  EXPECT_EQ(text::trim(weighing::textOf(t, "REMARK1")), text::th("รับเงินฝาก"));
  EXPECT_EQ(text::trim(s.values().cComName), "Merchant one");
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], (testing::RecordingPrinter::Job{7, "Ticket7", "wdata->print", false}));
  const auto* asked = &messages.shown()[messages.shown().size() - 1];
  EXPECT_EQ(asked->text, text::th("พิมพ์ใบรับฝากเงิน"));
  EXPECT_EQ(asked->title, text::th("  ส่วนการพิมพ์ใบรับฝากเงิน"));

  // An edit saves without the question, leaves one audit row for the changed amount, and the
  // print button prints the same receipt.
  yard.settings.CAUDITR = "Y";
  s.edit();
  s.values().cAmount = 40000;
  const std::size_t shownBefore = messages.shown().size();
  ASSERT_TRUE(s.save());
  EXPECT_EQ(messages.shown().size(), shownBefore);
  EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "M_IN"), 40000);
  EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "Q_R1"), 1);
  const auto audit = auditRows();
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].descrip, text::th("จำนวน"));
  EXPECT_EQ(audit[0].ticket, "7-000001");
  EXPECT_EQ(text::trim(audit[0].olddata), "50000.00");
  EXPECT_EQ(text::trim(audit[0].newdata), "40000.00");
  s.print();
  EXPECT_EQ(printer.jobs.size(), 2u);
}

TEST_F(MoneyScreenTest, DateChangedInEditMovesTheAmountBetweenStatusDays) {
  MoneyScreen& s = openScreen(7);
  enter("M01", 50000);
  s.edit();
  ASSERT_TRUE(s.editable(Field::Date));
  s.values().cDate = ymd(2026, 3, 5);
  ASSERT_TRUE(s.fieldLeft(Field::Date));
  ASSERT_TRUE(s.save());
  EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "M_IN"), 0);
  EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "Q_R1"), 0);
  EXPECT_DOUBLE_EQ(statusValue(ymd(2026, 3, 5), "M01", "M_IN"), 50000);
  EXPECT_DOUBLE_EQ(statusValue(ymd(2026, 3, 5), "M01", "Q_R1"), 1);
}

TEST_F(MoneyScreenTest, TwoProductsOfOneMerchantAddIntoOneStockAdjustment) {
  openScreen(9);
  enter("M01", 700, "P01");
  enter("M01", -200, "P02");
  EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "P_ADJ"), 500);
  EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "Q_SK"), 2);
  EXPECT_EQ(statusRowCount(), 1);
  EXPECT_EQ(text::trim(screen->values().cProName), "Cassava");
}

// Money must be above 0 to leave the amount field; a stock adjustment takes either sign, but a
// save of 0 is refused for every kind.
TEST_F(MoneyScreenTest, AmountRules) {
  struct Case {
    int kind;
    double amount;
    bool leaves;
  };
  const Case cases[] = {{7, 0, false},  {7, -10, false}, {7, 0.01, true}, {8, 0, false},
                        {8, -1, false}, {9, -1500, true}, {9, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.amount));
    MoneyScreen& s = openScreen(c.kind);
    s.newDocument();
    s.values().cCompany = "M01";
    ASSERT_TRUE(s.fieldLeft(Field::Company));
    s.values().cAmount = c.amount;
    EXPECT_EQ(s.fieldLeft(Field::Amount), c.leaves);
    messages.clear();
    messages.script({false});
    const auto before = weighing::recordCount(wdata());
    const bool saved = s.save();
    EXPECT_EQ(saved, c.amount > 0 || (c.kind == 9 && c.amount != 0));
    if (!saved) {
      ASSERT_NE(messages.last(), nullptr);
      EXPECT_EQ(messages.last()->text, text::th("การระบุข้อมูลยังไม่ครบถ้วน"));
      EXPECT_TRUE(s.entering());
      EXPECT_EQ(weighing::recordCount(wdata()), before);
      s.cancel();
    }
    s.close();
  }
}

TEST_F(MoneyScreenTest, MissingMerchantIsRefusedAndNothingIsWritten) {
  MoneyScreen& s = openScreen(8);
  s.newDocument();
  s.values().cAmount = 100;
  EXPECT_FALSE(s.save());
  EXPECT_EQ(messages.last()->text, text::th("การระบุข้อมูลยังไม่ครบถ้วน"));
  EXPECT_EQ(weighing::recordCount(wdata()), 0u);
  // Cancelling keeps the number shown in read mode unused.
  const std::string shown = s.values().cTicket;
  s.cancel();
  EXPECT_FALSE(s.entering());
  enter("M01", 100);
  EXPECT_EQ(s.values().cTicket, shown);
}

// A new document starts with the next number, today, now and the kind's remarks; the fields it
// opens differ from those of an edit, which also opens number, date and time.
TEST_F(MoneyScreenTest, NewDocumentPresetsAndFields) {
  struct Case {
    int kind;
    const char* remark1;
    const char* remark2;
  };
  const Case cases[] = {{7, "รับเงินฝาก", "เพื่อใช้ในการซื้อพืชผลทางการเกษตรจากเกษตรกร"},
                        {8, "คืนเงินฝาก", ""},
                        {9, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    MoneyScreen& s = openScreen(c.kind);
    s.newDocument();
    EXPECT_TRUE(s.appending());
    EXPECT_EQ(text::trim(s.values().cTicket), "000001");
    EXPECT_EQ(s.values().cDate, today());
    EXPECT_EQ(s.values().cTime, "10:00:00");
    EXPECT_EQ(s.values().cRemark1, c.remark1[0] ? text::padRight(text::th(c.remark1), 50) : "");
    EXPECT_EQ(s.values().cRemark2, c.remark2[0] ? text::padRight(text::th(c.remark2), 50) : "");
    std::set<Field> fields{Field::Company, Field::Remark1, Field::Remark2, Field::Amount};
    if (c.kind == 9) fields.insert(Field::Product);
    EXPECT_EQ(editableFields(), fields);
    EXPECT_EQ(enabledButtons(), (std::set<Button>{Button::Save, Button::Cancel, Button::Close}));
    EXPECT_EQ(s.takeFocusField(), Field::Company);
    EXPECT_FALSE(s.mayClose());

    s.values().cCompany = "M02";
    ASSERT_TRUE(s.fieldLeft(Field::Company));
    s.values().cAmount = 10;
    messages.script({false});
    ASSERT_TRUE(s.save());
    s.edit();
    fields.insert({Field::Ticket, Field::Date, Field::Time});
    EXPECT_EQ(editableFields(), fields);
    EXPECT_EQ(s.takeFocusField(), Field::Ticket);
    s.cancel();
    s.close();
  }
}

// The right level takes buttons away as on the weighing screens: level 3 adds but cannot edit
// or mark, level 4 edits, level 5 marks.
TEST_F(MoneyScreenTest, ButtonsByRightLevel) {
  using B = Button;
  const std::set<B> always{B::Previous, B::Next, B::First, B::Last, B::Search, B::Close};
  struct Case {
    char level;
    std::set<B> extra;
  };
  const Case cases[] = {{'1', {}},
                        {'2', {B::Print}},
                        {'3', {B::Print, B::New}},
                        {'4', {B::Print, B::New, B::Edit}},
                        {'5', {B::Print, B::New, B::Edit, B::Delete}}};
  {
    openScreen(7);
    enter("M01", 10);
    screen->close();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    services.session.CTRUSTEE = std::string(30, '6');
    services.session.CTRUSTEE[6] = c.level;
    MoneyScreen& s = openScreen(7);
    std::set<B> expected = always;
    expected.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(enabledButtons(), expected);
    s.edit();  // refused below level 4
    EXPECT_EQ(s.entering(), c.level >= '4');
    s.cancel();
    s.close();
  }
}

TEST_F(MoneyScreenTest, LockDateRefusesEditMarkAndAnEarlierDate) {
  MoneyScreen& s = openScreen(7);
  enter("M01", 10);
  yard.settings.CLOCKAC = ymd(2026, 3, 3);
  s.edit();
  EXPECT_FALSE(s.entering());
  EXPECT_EQ(messages.last()->text, text::th("ห้ามแก้ไขข้อมูลก่อนหน้า ") + "03/03/2026");
  messages.script({true});
  s.toggleDelete();
  EXPECT_EQ(s.values().cStat, text::th("ปกติ"));
  EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "M_IN"), 10);

  // A document on the lock date itself may be edited, but not moved before it.
  yard.settings.CLOCKAC = ymd(2026, 3, 2);
  s.edit();
  ASSERT_TRUE(s.entering());
  s.values().cDate = ymd(2026, 3, 1);
  EXPECT_FALSE(s.fieldLeft(Field::Date));
  EXPECT_EQ(messages.last()->text, text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"));
  s.values().cDate = ymd(2026, 3, 2);
  EXPECT_TRUE(s.fieldLeft(Field::Date));
}

// Another station changes or marks the document while this one edits it: the save is refused,
// nothing is written, and the posting is neither reversed nor made twice.
TEST_F(MoneyScreenTest, EditOverADocumentChangedElsewhereIsRefused) {
  struct Case {
    const char* what;
    bool mark;
    const char* message;
  };
  const Case cases[] = {{"changed", false, "ข้อมูลเอกสารนี้ถูกแก้ไขจากเครื่องอื่น"},
                        {"marked", true, "เอกสารนี้ถูกสั่งลบจากเครื่องอื่นแล้ว"}};
  int day = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock.set(DateTime{ymd(2026, 3, day++), 10 * 3600});
    MoneyScreen& s = openScreen(7);
    enter("M01", 1000);
    s.edit();
    s.values().cAmount = 3000;

    // The other station: its own session on the same files.
    weighing::WeighingSession other(7, services);
    ASSERT_TRUE(other.open());
    storage::Table& theirs = other.wdata();
    ASSERT_TRUE(theirs.goBottom().isOk());
    ASSERT_TRUE(theirs.lockRecord().isOk());
    if (c.mark) {
      ASSERT_TRUE(theirs.deleteRecord().isOk());
    } else {
      testing::TempYard::put(theirs, {{"AMOUNT", 2000}});
    }
    ASSERT_TRUE(theirs.commit().isOk());
    ASSERT_TRUE(theirs.unlock().isOk());

    EXPECT_FALSE(s.save());
    EXPECT_EQ(messages.last()->text, text::th(c.message));
    EXPECT_TRUE(s.entering());
    EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "M_IN"), 1000);
    EXPECT_DOUBLE_EQ(statusValue(today(), "M01", "Q_R1"), 1);
    s.cancel();
    EXPECT_DOUBLE_EQ(weighing::numberOf(wdata(), "AMOUNT"), c.mark ? 1000 : 2000);
    ASSERT_TRUE(other.close().isOk());
    s.close();
  }
}

}  // namespace
}  // namespace vemba::accounts
