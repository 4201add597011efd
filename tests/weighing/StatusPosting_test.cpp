// The status posting on real tables: what each kind adds, reversal, the status day, [Date]
// Active, and the audit rows a reversal hands over.

#include "weighing/StatusPosting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/ConfigFile.h"
#include "base/Cp874.h"
#include "platform/Sound.h"
#include "app/Sounds.h"
#include "weighing/SessionFixture.h"

namespace vemba::weighing {
namespace {

using testing::ymd;
using Row = std::map<std::string, double>;

class StatusPostingTest : public testing::SessionFixture {
 protected:
  // The completed buy-in ticket of the worked example: net 8,220, deduction 220, 8,000 kg at
  // 4,500 per 1,000 kg, 36,000.00 baht, weighed out 01/03/2026 at 09:00, saved by user U1.
  void addBuyIn() {
    // Net 12,340 − 4,120 = 8,220, less 220 is 8,000 kg; 8,000 × 4,500 / 1,000 = 36,000. The move
    // and scale fees are not posted for kind 1.
    addRecord({{"STAT", std::string("2")}, {"TICKET", std::string("000001")},
               {"TRUCK", std::string("80-1234")}, {"COMPANY", std::string("M01")},
               {"FARMER", std::string("F01")}, {"FMNAME", std::string("Somchai")},
               {"DAYIN", ymd(2026, 3, 1)}, {"TMIN", std::string("08:00:00")}, {"WIN", 12340},
               {"DAYOUT", ymd(2026, 3, 1)}, {"TMOUT", std::string("09:00:00")}, {"WOUT", 4120},
               {"ADJ_W", 220}, {"PRICE", 4500}, {"MOVE", 100}, {"SCALE", 40},
               {"STAFF", std::string("U1")}});
  }
};

// The row is keyed on the weigh-out day and the merchant code, and statusRow drops zero columns.
// Posting sets CNEEDCALC and leaves wdata selected.
TEST_F(StatusPostingTest, BuyInPostsPurchaseStockAndCountAndReversesToNothing) {
  openSession(1);
  addBuyIn();
  ASSERT_TRUE(UPSTATUS(context(), 1, +1).isOk());
  const Date day = ymd(2026, 3, 1);
  EXPECT_EQ(statusRow(day, "M01"), (Row{{"M_BUY", 36000}, {"P_IN", 8000}, {"Q_W1", 1}}));
  EXPECT_TRUE(services.session.CNEEDCALC);
  EXPECT_EQ(session->workspace().selected(), &wdata());

  // The reversal takes off the same amounts, so every column is back to zero.
  ASSERT_TRUE(UPSTATUS(context(), 1, -1).isOk());
  EXPECT_EQ(statusRow(day, "M01"), Row{});
  EXPECT_EQ(statusRowCount(), 1);  // the row stays, at zero
}

// A lower-case "y" still turns auditing on. The save sequence reverses with the stored record,
// rewrites it, then posts again, giving 8,000 × 4,600 / 1,000 = 36,800.
TEST_F(StatusPostingTest, EditingThePriceMovesTheAmountAndAuditsOnlyThePrice) {
  yard.settings.CAUDITR = "y";
  services.session.CUSER = "U1";
  openSession(1);
  addBuyIn();
  ASSERT_TRUE(UPSTATUS(context(), 1, +1).isOk());

  // The edit as the save runs it: reverse with the old record, write, post again.
  loadValues();
  values().cPrice = 4600;
  values().cStep = Step::Edit;
  ASSERT_TRUE(updateIfPosted(context(), 1, -1).isOk());
  EXPECT_EQ(statusValue(ymd(2026, 3, 1), "M01", "M_BUY"), 0);
  rewrite({{"PRICE", 4600}, {"STAFF", std::string("U1")}});
  ASSERT_TRUE(updateIfPosted(context(), 1, +1).isOk());
  EXPECT_EQ(statusRow(ymd(2026, 3, 1), "M01"),
            (Row{{"M_BUY", 36800}, {"P_IN", 8000}, {"Q_W1", 1}}));

  // STAFF is unchanged and CUSER is the same user, so the price is the only audited change.
  const auto rows = auditRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].descrip, text::th("ราคา"));
  // Numbers are audited right-aligned in 14 characters with 4 decimals.
  EXPECT_EQ(rows[0].olddata, "     4500.0000");
  EXPECT_EQ(rows[0].newdata, "     4600.0000");
  // The ticket is prefixed with its kind.
  EXPECT_EQ(rows[0].ticket, "1-000001");
  EXPECT_EQ(rows[0].staff, "U1");
  // The date and time come from the fixed clock, not from the ticket's 01/03/2026.
  EXPECT_EQ(rows[0].date, "02/03/2026");
  EXPECT_EQ(rows[0].time, "10:00:00");
}

// A staff row needs auditing on and a current user other than the stored STAFF.
TEST_F(StatusPostingTest, TheStaffRowAppearsOnlyWhenAnotherUserSaves) {
  struct Case {
    const char* user;
    const char* audit;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"U1", "Y", {}},
      {"U2", "Y", {text::th("พนักงานชั่ง")}},
      {"U2", "N", {}},
  };
  openSession(1);
  int ticket = 0;
  // Audit rows pile up across cases, so each case uses its own ticket number and keeps only its
  // own rows.
  for (const auto& c : cases) {
    yard.settings.CAUDITR = c.audit;
    services.session.CUSER = c.user;
    addBuyIn();
    const std::string number = "00000" + std::to_string(++ticket);
    rewrite({{"TICKET", number}});
    ASSERT_TRUE(UPSTATUS(context(), 1, +1).isOk());
    // Delete-marking an unchanged record: the values on screen are the stored ones.
    loadValues();
    // The reversal runs after the record is delete-marked.
    ASSERT_TRUE(wdata().lockRecord().isOk());
    ASSERT_TRUE(wdata().deleteRecord().isOk());
    ASSERT_TRUE(wdata().unlock().isOk());
    ASSERT_TRUE(updateIfPosted(context(), 1, -1).isOk());
    std::vector<std::string> labels;
    for (const auto& row : auditRows()) {
      if (row.ticket != "1-" + number) continue;
      labels.push_back(row.descrip);
      // The old value is the stored staff and the new one is the current user.
      EXPECT_EQ(row.olddata, "U1");
      EXPECT_EQ(row.newdata, "U2");
    }
    EXPECT_EQ(labels, c.labels) << c.user << " " << c.audit;
  }
}

// STAT "1" has no weigh-out. A changed remark and a different user still produce no status row, no
// audit row and no CNEEDCALC.
TEST_F(StatusPostingTest, AWaitingRecordIsNeverPostedNorAudited) {
  yard.settings.CAUDITR = "Y";
  services.session.CUSER = "U2";
  openSession(1);
  addRecord({{"STAT", std::string("1")}, {"TICKET", std::string("000002")},
             {"TRUCK", std::string("80-1234")}, {"COMPANY", std::string("M01")},
             {"DAYIN", ymd(2026, 3, 1)}, {"TMIN", std::string("08:00:00")}, {"WIN", 12340},
             {"STAFF", std::string("U1")}});
  loadValues();
  values().cRemark1 = "changed";
  EXPECT_FALSE(isPosted(context(), 1));
  ASSERT_TRUE(updateIfPosted(context(), 1, -1).isOk());
  EXPECT_EQ(statusRowCount(), 0);
  EXPECT_TRUE(auditRows().empty());
  EXPECT_FALSE(services.session.CNEEDCALC);
}

// Net 10,000 × 5,000 / 1,000 = 50,000. The seller (FARMER) gets the value, the fees (ADJ_M going
// to M_OTH) and the stock leaving. The buyer (COMPANY) gets the opposite value and stock plus the
// count.
TEST_F(StatusPostingTest, SaleTransferPostsToTheSellerAndTheBuyer) {
  openSession(3);
  addRecord({{"STAT", std::string("2")}, {"TICKET", std::string("000007")},
             {"TRUCK", std::string("70-7777")}, {"COMPANY", std::string("BUYER")},
             {"FARMER", std::string("SELLER")}, {"DAYIN", ymd(2026, 3, 2)},
             {"TMIN", std::string("07:00:00")}, {"WIN", 20000}, {"DAYOUT", ymd(2026, 3, 2)},
             {"TMOUT", std::string("07:30:00")}, {"WOUT", 10000}, {"ADJ_W", 0},
             {"PRICE", 5000}, {"MOVE", 150}, {"SCALE", 50}, {"ADJ_M", 25}});
  ASSERT_TRUE(UPSTATUS(context(), 3, +1).isOk());
  const Date day = ymd(2026, 3, 2);
  EXPECT_EQ(statusRow(day, "SELLER"), (Row{{"M_TRN", 50000},
                                           {"M_MOV", 150},
                                           {"M_SCL", 50},
                                           {"M_OTH", 25},
                                           {"P_TRN", -10000}}));
  EXPECT_EQ(statusRow(day, "BUYER"), (Row{{"M_TRN", -50000}, {"P_TRN", 10000}, {"Q_W3", 1}}));
  ASSERT_TRUE(UPSTATUS(context(), 3, -1).isOk());
  EXPECT_EQ(statusRow(day, "SELLER"), Row{});
  EXPECT_EQ(statusRow(day, "BUYER"), Row{});
}

// MOVE, SCALE and ADJ_M go to M_MOV, M_SCL and M_OTH. Kind 2 posts WOUT − WIN − ADJ_W = 15,000 −
// 9,000 − 20 = 5,980. Kinds 4 and 5 post WIN − WOUT − ADJ_W, so kind 4 weighed the other way gives
// 9,000 − 15,000 − 20 = −6,020. Kind 6 posts only the scale fee and the count.
TEST_F(StatusPostingTest, EachKindAddsToItsOwnColumns) {
  struct Case {
    int kind;
    double win, wout;
    Row row;
  };
  // Fees 100 + 40 + 5, deduction 20, price 1,000.
  const Case cases[] = {
      {2, 9000, 15000, {{"M_MOV", 100}, {"M_SCL", 40}, {"M_OTH", 5}, {"P_OUT", 5980}, {"Q_W2", 1}}},
      // Drying on hire weighed out heavier than in: the quantity posts negative.
      {4, 9000, 15000, {{"M_MOV", 100}, {"M_SCL", 40}, {"M_OTH", 5}, {"P_MOV", -6020}, {"Q_W4", 1}}},
      {4, 15000, 9000, {{"M_MOV", 100}, {"M_SCL", 40}, {"M_OTH", 5}, {"P_MOV", 5980}, {"Q_W4", 1}}},
      {5, 15000, 9000, {{"M_MOV", 100}, {"M_SCL", 40}, {"M_OTH", 5}, {"P_INC", 5980}, {"Q_W5", 1}}},
      {6, 15000, 9000, {{"M_SCL", 40}, {"Q_W6", 1}}},
  };
  for (const auto& c : cases) {
    openSession(c.kind);
    // Every session shares one yard, so the code includes the kind and weigh-in to keep each
    // case's row apart.
    const std::string code = "K" + std::to_string(c.kind) + "-" + std::to_string(int(c.win));
    addRecord({{"STAT", std::string("2")}, {"TICKET", std::string("000001")},
               {"COMPANY", code}, {"DAYIN", ymd(2026, 3, 2)}, {"TMIN", std::string("07:00:00")},
               {"WIN", c.win}, {"DAYOUT", ymd(2026, 3, 2)}, {"TMOUT", std::string("07:30:00")},
               {"WOUT", c.wout}, {"ADJ_W", 20}, {"PRICE", 1000}, {"MOVE", 100}, {"SCALE", 40},
               {"ADJ_M", 5}});
    ASSERT_TRUE(UPSTATUS(context(), c.kind, +1).isOk());
    EXPECT_EQ(statusRow(ymd(2026, 3, 2), code), c.row) << "kind " << c.kind;
  }
}

// These kinds carry no STAT and are still posted. The amount keeps its sign, so −1,500 reaches
// P_ADJ negative.
TEST_F(StatusPostingTest, MoneyAndStockDocumentsPostTheirAmount) {
  struct Case {
    int kind;
    double amount;
    Row row;
  };
  const Case cases[] = {
      {7, 50000, {{"M_IN", 50000}, {"Q_R1", 1}}},
      {8, 20000, {{"M_OUT", 20000}, {"Q_R2", 1}}},
      {9, -1500, {{"P_ADJ", -1500}, {"Q_SK", 1}}},
  };
  for (const auto& c : cases) {
    openSession(c.kind);
    addRecord({{"TICKET", std::string("000001")}, {"COMPANY", std::string("M01")},
               {"DATE", ymd(2026, 3, 2)}, {"TIME", std::string("11:00:00")},
               {"AMOUNT", c.amount}});
    ASSERT_TRUE(updateIfPosted(context(), c.kind, +1).isOk());
    EXPECT_EQ(statusRow(ymd(2026, 3, 2), "M01"), c.row) << "kind " << c.kind;
    ASSERT_TRUE(updateIfPosted(context(), c.kind, -1).isOk());
    EXPECT_EQ(statusRow(ymd(2026, 3, 2), "M01"), Row{}) << "kind " << c.kind;
  }
}

// A time past the cut-off books to the next day, while a time exactly at it stays on the same day.
// A "24:00:00" cut-off is never passed.
TEST_F(StatusPostingTest, TheCutOffTimeMovesTheStatusDay) {
  struct Case {
    const char* cutoff;
    const char* time;
    Date day;
  };
  const Case cases[] = {
      {"22:00:00", "23:30:00", ymd(2026, 3, 2)},
      {"24:00:00", "23:30:00", ymd(2026, 3, 1)},
      {"22:00:00", "22:00:00", ymd(2026, 3, 1)},  // exactly at the cut-off: the day it ends
  };
  for (const auto& c : cases) {
    yard.settings.CCUTTM = c.cutoff;
    openSession(7);
    // The two 22:00 cases share a code but land on different days, so their rows differ.
    const std::string code = std::string("C") + c.cutoff;
    addRecord({{"TICKET", std::string("000001")}, {"COMPANY", code},
               {"DATE", ymd(2026, 3, 1)}, {"TIME", std::string(c.time)}, {"AMOUNT", 100}});
    ASSERT_TRUE(UPSTATUS(context(), 7, +1).isOk());
    EXPECT_EQ(statusValue(c.day, code, "M_IN"), 100) << c.cutoff << " " << c.time;
  }
}

// Active starts at 2 March, so a booking on 20 February is older. A sound file is created so that
// a played cue can be seen.
TEST_F(StatusPostingTest, PostingsAndReversalsOfOlderDaysMoveActiveBack) {
  yard.settings.CLASTAC = ymd(2026, 3, 2);
  const std::filesystem::path sounds = yard.root / "sounds";
  std::filesystem::create_directories(sounds);
  std::ofstream(sounds / "TSound10.wav") << "RIFF";
  platform::RecordingSoundPlayer player;
  app::Sounds cues(player, "Y", sounds);
  openSession(7, &cues);
  addRecord({{"TICKET", std::string("000001")}, {"COMPANY", std::string("M01")},
             {"DATE", ymd(2026, 2, 20)}, {"TIME", std::string("11:00:00")}, {"AMOUNT", 100}});

  // A reversal changes 20 February's row: the days after it need rolling forward again.
  ASSERT_TRUE(UPSTATUS(context(), 7, -1).isOk());
  EXPECT_EQ(yard.settings.CLASTAC, ymd(2026, 2, 20));
  // The new Active is also written to the configuration file as dd/mm/yyyy.
  EXPECT_EQ(app::GETPVPROFSTRING("Date", "Active", "", yard.configPath), "20/02/2026");
  EXPECT_TRUE(player.fileNames().empty());  // no cue for a reversal

  // Active is reset so the posting path is tested on its own.
  yard.settings.CLASTAC = ymd(2026, 3, 2);
  ASSERT_TRUE(UPSTATUS(context(), 7, +1).isOk());
  EXPECT_EQ(yard.settings.CLASTAC, ymd(2026, 2, 20));
  EXPECT_EQ(app::GETPVPROFSTRING("Date", "Active", "", yard.configPath), "20/02/2026");
  EXPECT_EQ(player.fileNames(), std::vector<std::string>{"TSound10.wav"});

  // A later booking leaves it; the period close passes no sound.
  rewrite({{"DATE", ymd(2026, 2, 25)}});
  // 25 February is after the current Active of 20 February, and the false argument passes no
  // sound, so the count stays at one.
  ASSERT_TRUE(UPSTATUS(context(), 7, +1, false).isOk());
  EXPECT_EQ(yard.settings.CLASTAC, ymd(2026, 2, 20));
  EXPECT_EQ(player.fileNames().size(), 1u);
}

}  // namespace
}  // namespace vemba::weighing
