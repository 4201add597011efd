// The merchant balance line and the credit warning, both read from the status day's row.

#include "weighing/BalanceLine.h"

#include <gtest/gtest.h>

#include "base/Cp874.h"
#include "weighing/CreditCheck.h"
#include "weighing/SessionFixture.h"

namespace vemba::weighing {
namespace {

using testing::ymd;
using text::th;

// Counts balance redraws and keeps the last tooltip; it starts as "untouched" so a tooltip cleared
// to "" can be told from one never set.
class RecordingHooks final : public ScreenHooks {
 public:
  void redrawBalance() override { ++balanceRedraws; }
  void setWeighTooltip(std::string_view text) override { tooltip = text; }
  int balanceRedraws = 0;
  std::string tooltip = "untouched";
};

class BalanceLineTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    yard.settings.FMTOTAL = "999,999,999.99";
    yard.settings.FMQTY = "999,999,999";
    yard.settings.FMPRICE = "999,999.99";
    // The expected figures match this row: 100,000 − 36,000 − 5,000 = 59,000 baht, 2,000 + 8,000 +
    // 1,000 = 11,000 kg, 36,000 over 8 tonnes = 4,500 and 5,000 over 1 tonne = 5,000 a tonne.
    yard.add("status", {{"DATE", ymd(2026, 3, 2)}, {"CODE", std::string("M01")},
                        {"M_BEG", 100000}, {"M_BUY", 36000}, {"M_TRN", -5000}, {"P_BEG", 2000},
                        {"P_IN", 8000}, {"P_TRN", 1000}});
    yard.add("Company", {{"CODE", std::string("LOCKED")}, {"CREDIT", 10000}, {"LOCK", std::string("Y")}});
    yard.add("Company", {{"CODE", std::string("OPEN")}, {"CREDIT", 10000}, {"LOCK", std::string("N")}});
    yard.add("Company", {{"CODE", std::string("NOLIMIT")}, {"CREDIT", -1}, {"LOCK", std::string("Y")}});
    yard.add("Company", {{"CODE", std::string("NOCREDIT")}, {"CREDIT", 0}, {"LOCK", std::string("Y")}});
    openSession(1);
    // Hooks can be set only after openSession has made the session.
    session->setHooks(&hooks);
  }
  RecordingHooks hooks;
};

TEST_F(BalanceLineTest, ShowsTheMerchantsMoneyAndStockOfTheStatusDay) {
  values().cCompany = "M01";
  EXPECT_TRUE(SHOWSTAT(context()));
  EXPECT_EQ(values().cMoney, 59000);
  EXPECT_EQ(values().cStock, 11000);
  EXPECT_EQ(values().cAver, 4500);
  EXPECT_EQ(values().cAver2, 5000);
  EXPECT_EQ(values().cSayStat, th("คงเหลือ 59,000.00 บาท 11,000 กก."));
  EXPECT_EQ(hooks.tooltip, th("เงินคงเหลือ = 59,000.00 บาท\r\n"
                              "จำนวนคงเหลือ = 11 ตัน\r\n"
                              "ราคาซื้อเฉลี่ย = 4,500.00 บาท/ตัน\r\n"
                              "ราคาโอนเฉลี่ย = 5,000.00 บาท/ตัน\r\n"
                              "สถานะวันที่ 02/03/2026"));
  // One redraw per call, and the work area selected before the call is selected again afterwards.
  EXPECT_EQ(hooks.balanceRedraws, 1);
  EXPECT_EQ(session->workspace().selected(), &wdata());
}

TEST_F(BalanceLineTest, WithoutARowOfTheStatusDayTheFiguresAreZero) {
  struct Case {
    const char* code;
    const char* cutoff;
    int secondsOfDay;
  };
  const Case cases[] = {
      {"M02", "24:00:00", 10 * 3600},             // no row for the merchant
      {"M01", "22:00:00", 23 * 3600 + 30 * 60},   // after the cut-off the day is tomorrow's
  };
  for (const auto& c : cases) {
    values().cCompany = c.code;
    // Seeded with 1 so that a sum of 0 proves SHOWSTAT reset all four figures.
    values().cMoney = values().cStock = values().cAver = values().cAver2 = 1;
    yard.settings.CCUTTM = c.cutoff;
    // At 23:30 with a 22:00 cut-off the status day moves past 2 March, so M01's row is not found.
    clock.set({ymd(2026, 3, 2), c.secondsOfDay});
    EXPECT_TRUE(SHOWSTAT(context()));
    EXPECT_EQ(values().cMoney + values().cStock + values().cAver + values().cAver2, 0) << c.code;
    EXPECT_EQ(values().cSayStat, th("คุณยังคำนวณไม่ถึงวันที่ 02/03/2026")) << c.code;
    EXPECT_EQ(hooks.tooltip, "") << c.code;
  }
  // No transfer price: its line is left out.
  values().cCompany = "M01";
  yard.settings.CCUTTM = "24:00:00";
  // After the loop cAver2 is 0, so the tooltip built directly leaves out the transfer-price line.
  EXPECT_EQ(balanceTooltip(yard.settings, values(), ymd(2026, 3, 2)).find(th("ราคาโอน")),
            std::string::npos);
}

TEST_F(BalanceLineTest, TheCreditWarningComparesThePurchaseWithTheCreditLine) {
  struct Case {
    const char* code;
    Step step;
    double money, amount;
    bool result, warned;
  };
  // Money minus amount is set against the negated credit line: 5,000 − 20,000 = −15,000 is below
  // −10,000, and 5,000 − 15,000 = −10,000 still passes.
  const Case cases[] = {
      {"LOCKED", Step::WeighOut, 5000, 20000, false, true},   // -15,000 below -10,000
      {"OPEN", Step::WeighOut, 5000, 20000, true, true},      // warned, but not locked
      {"LOCKED", Step::WeighOut, 5000, 15000, true, false},   // exactly at the line
      {"NOLIMIT", Step::WeighOut, 0, 900000, true, false},
      {"LOCKED", Step::WeighIn, 0, 900000, true, false},      // nothing to check on weigh-in
      {"UNKNOWN", Step::WeighOut, 0, 900000, true, false},
  };
  for (const auto& c : cases) {
    // Cleared per case so shown() reflects only this case's warning.
    messages.clear();
    values().cCompany = c.code;
    values().cStep = c.step;
    values().cMoney = c.money;
    values().cAmount = c.amount;
    EXPECT_EQ(CRCHECK(context()), c.result) << c.code << " " << c.amount;
    EXPECT_EQ(!messages.shown().empty(), c.warned) << c.code << " " << c.amount;
    // Guarded so a missing message fails on the count above, not on a null dereference.
    if (c.warned && messages.last() != nullptr) {
      EXPECT_EQ(messages.last()->text, th("ยอดเงินคงค้างเกินวงเงิน"));
      EXPECT_EQ(messages.last()->title, th("  ส่วนควบคุมวงเงิน"));
    }
  }
}

TEST_F(BalanceLineTest, AnEditCountsOnlyTheChangeOfTheStoredAmount) {
  // The stored ticket: 8,000 kg at 4,500 = 36,000; edited to 36,800 with no money left.
  addRecord({{"STAT", std::string("2")}, {"WIN", 12340}, {"WOUT", 4120}, {"ADJ_W", 220},
             {"PRICE", 4500}});
  // The net weight 12,340 − 4,120 − 220 = 8,000 kg gives the stored 36,000; only the 800 over it
  // is checked against the credit line.
  values().cStep = Step::Edit;
  values().cMoney = 0;
  values().cAmount = 36800;
  values().cCompany = "LOCKED";
  EXPECT_TRUE(CRCHECK(context()));  // -800 is within -10,000
  values().cCompany = "NOCREDIT";
  EXPECT_FALSE(CRCHECK(context()));  // -800 is below 0
  // A waiting record being edited is never checked.
  rewrite({{"STAT", std::string("1")}});
  // Passes even for NOCREDIT, which was refused just above.
  EXPECT_TRUE(CRCHECK(context()));
}

}  // namespace
}  // namespace vemba::weighing
