// The recalculation of a range of working days on real tables: what each day's row receives,
// the charges by the merchant's own or the system's terms, who is rolled forward, the working
// day boundaries, repeatability and the failures.

#include "close/CalcLoop.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "close/CloseFixture.h"

namespace vemba::close {
namespace {

using testing::StatusRow;
using testing::ymd;

class CalcLoopTest : public testing::CloseFixture {};

TEST_F(CalcLoopTest, ADayIsPostedChargedAndCarriedIntoTheNext) {
  merchant("M01");
  broughtForward("M01", ymd(2026, 3, 1), -250000, 0);
  weighing(1, "M01", ymd(2026, 3, 1), "09:00:00", 13345, 1000, 0);  // 12,345 kg at no price
  parts().session.CNEEDCALC = true;

  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 1)), CalcOutcome::Done);
  // service 12,345 × 0.1 / 1000 = 1.2345 → 1.23; interest on 250,001.23 owed, tiered: 150 + 200 + 100
  EXPECT_EQ(row(ymd(2026, 3, 1), "M01"),
            (StatusRow{{"M_BEG", -250000}, {"P_IN", 12345}, {"Q_W1", 1}, {"M_SER", 1.23},
                       {"M_INT", 450}}));
  EXPECT_EQ(row(ymd(2026, 3, 2), "M01"), (StatusRow{{"M_BEG", -250451.23}, {"P_BEG", 12345}}));
  EXPECT_EQ(ledger().size(), 2u);

  EXPECT_FALSE(parts().session.CNEEDCALC);
  EXPECT_EQ(yard.settings.CLASTAC, ymd(2026, 3, 1));
  app::ConfigFile reread(yard.configPath);
  EXPECT_EQ(std::get<std::string>(reread.GET("Date", "Active", std::string("?"))), "01/03/2026");
}

TEST_F(CalcLoopTest, TheInterestSwitchChoosesTheBalance) {
  // Brought forward 500 in credit; a purchase of 100,499.50 takes the day to −99,999.50 and a
  // service charge of 1.00 to −100,000.50. One rate for the whole amount, so the bracket shows.
  struct Case {
    const char* calcSer;
    double interest;
  };
  for (const Case& c : {Case{"1", 200.00}, Case{"2", 0}, Case{"0", 100.00}}) {
    SCOPED_TRACE(c.calcSer);
    testing::TempYard fresh(ymd(2026, 3, 20));
    std::swap(yard.root, fresh.root);  // the fresh folders are removed with `fresh` afterwards
    yard.tables = yard.root / "tables";
    yard.data = yard.root / "data";
    yard.settings.CDRV1 = fresh.settings.CDRV1;
    yard.settings.CDRV2 = fresh.settings.CDRV2;
    yard.settings.CDRV4 = fresh.settings.CDRV4;
    yard.settings.CCALCBSER = c.calcSer;
    yard.settings.CLEVELC = "F";
    merchant("M01", {{"LEVELC", std::string("-")}});
    broughtForward("M01", ymd(2026, 3, 1), 500, 0);
    weighing(1, "M01", ymd(2026, 3, 1), "09:00:00", 11000, 1000, 10049.95);
    ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 1)), CalcOutcome::Done);
    const StatusRow day = row(ymd(2026, 3, 1), "M01");
    EXPECT_DOUBLE_EQ(day.at("M_SER"), 1.00);
    EXPECT_DOUBLE_EQ(day.count("M_INT") ? day.at("M_INT") : 0, c.interest);
    EXPECT_DOUBLE_EQ(row(ymd(2026, 3, 2), "M01").at("M_BEG"), -99999.5 - 1 - c.interest);
    std::swap(yard.root, fresh.root);
  }
}

TEST_F(CalcLoopTest, OwnTermsOfTheMerchantOrTheSystemsAndTheServiceOnLoadingOut) {
  yard.settings.CCSERIO = "1";
  // Own service rate 2.5 and own one-rate interest; system terms by "-"; the blank flags of a
  // merchant give its own (empty) terms: no interest, system service rate.
  merchant("OWN", {{"SERVAR", std::string("Y")}, {"SERVICE", 2.5}, {"LEVELC", std::string("F")},
                   {"LEVEL1", 1000}, {"LEVEL2", 2000}, {"LEVEL3", 3000}, {"LEVEL4", 4000},
                   {"INT_R1", 1}, {"INT_R2", 2}, {"INT_R3", 3}, {"INT_R4", 4}, {"INT_R5", 5}});
  merchant("SYS", {{"SERVAR", std::string("N")}, {"SERVICE", 2.5}, {"LEVELC", std::string("-")}});
  merchant("BLANK", {{"LEVELC", std::string(" ")}, {"SERVAR", std::string(" ")}});
  for (const char* code : {"OWN", "SYS", "BLANK"}) {
    broughtForward(code, ymd(2026, 3, 1), -2500, 0);
    // loaded out 8,000 kg (fees 0); bought in 1,000 kg, which the switch leaves uncharged
    weighing(2, code, ymd(2026, 3, 1), "10:00:00", 9000, 1000, 0);
    weighing(1, code, ymd(2026, 3, 1), "11:00:00", 2000, 1000, 0);
  }
  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 1)), CalcOutcome::Done);
  // OWN: service 8,000 × 2.5 / 1000 = 20; interest on 2,520 owed > 2,000: 3% → 75.60
  EXPECT_DOUBLE_EQ(row(ymd(2026, 3, 1), "OWN").at("M_SER"), 20);
  EXPECT_DOUBLE_EQ(row(ymd(2026, 3, 1), "OWN").at("M_INT"), 75.60);
  // SYS: service 8,000 × 0.1 / 1000 = 0.80; tiered 0.1% on 2,500.80 → 2.50
  EXPECT_DOUBLE_EQ(row(ymd(2026, 3, 1), "SYS").at("M_SER"), 0.80);
  EXPECT_DOUBLE_EQ(row(ymd(2026, 3, 1), "SYS").at("M_INT"), 2.50);
  EXPECT_DOUBLE_EQ(row(ymd(2026, 3, 1), "BLANK").at("M_SER"), 0.80);
  EXPECT_EQ(row(ymd(2026, 3, 1), "BLANK").count("M_INT"), 0u);
  EXPECT_DOUBLE_EQ(row(ymd(2026, 3, 2), "SYS").at("P_BEG"), -7000);
}

TEST_F(CalcLoopTest, OnlyMerchantsWithABalanceOrRecordsAreRolledForward) {
  merchant("IDLE");
  merchant("BAL");
  merchant("REC");
  merchant("SELLER");
  broughtForward("BAL", ymd(2026, 3, 1), 0, 40);
  weighing(1, "REC", ymd(2026, 3, 2), "09:00:00", 2000, 1000, 1000);
  // A sale-transfer of 1,000 kg at 2,000 from SELLER (FARMER) to REC (COMPANY).
  weighing(3, "REC", ymd(2026, 3, 2), "10:00:00", 1500, 500, 2000,
           {{"FARMER", std::string("SELLER")}});
  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 3)), CalcOutcome::Done);
  const testing::Ledger rows = ledger();
  for (const auto& [key, values] : rows) EXPECT_NE(key.second, "IDLE");
  // every listed merchant has a row for each day of the range and the day after
  for (const char* code : {"BAL", "REC", "SELLER"}) {
    for (int d = 1; d <= 4; ++d) EXPECT_TRUE(rows.count({ymd(2026, 3, d).toYmd(), code})) << code << d;
  }
  // The seller of the transfer had no balance and no record of its own: its 2,000 baht and the
  // 1,000 kg it gave up are carried forward all the same.
  EXPECT_EQ(row(ymd(2026, 3, 4), "SELLER"), (StatusRow{{"M_BEG", 2000}, {"P_BEG", -1000}}));
  EXPECT_EQ(row(ymd(2026, 3, 4), "BAL"), (StatusRow{{"P_BEG", 40}}));
}

TEST_F(CalcLoopTest, WorkingDaysRunFromJustAfterTheCutOffToTheCutOff) {
  yard.settings.CCUTTM = "06:00:00";
  merchant("M01");
  const Date day = ymd(2026, 3, 2);
  weighing(1, "M01", day.addDays(-1), "06:00:00", 1001, 1000, 0);  // the day before
  weighing(1, "M01", day.addDays(-1), "06:00:01", 1002, 1000, 0);  // this day's first second
  weighing(1, "M01", day.addDays(-1), "06:00:59", 1004, 1000, 0);
  weighing(1, "M01", day, "06:00:00", 1008, 1000, 0);              // this day's last second
  weighing(1, "M01", day, "06:00:01", 1016, 1000, 0);              // the day after
  ASSERT_EQ(calc(day, day), CalcOutcome::Done);
  EXPECT_EQ(row(day, "M01").at("P_IN"), 2 + 4 + 8);
  EXPECT_EQ(row(day, "M01").at("Q_W1"), 3);
}

TEST_F(CalcLoopTest, WaitingDeletedAndOutOfRangeRecordsAreNotPosted) {
  merchant("M01");
  weighing(1, "M01", ymd(2026, 3, 2), "09:00:00", 1001, 1000, 0);
  weighing(1, "M01", ymd(2026, 3, 2), "09:10:00", 1002, 1000, 0, {{"STAT", std::string("1")}});
  weighing(1, "M01", ymd(2026, 3, 2), "09:20:00", 1004, 1000, 0);
  {
    auto t =
        storage::Table::open(yard.fs, (yard.data / "Wdata1.DBF").string(), {.clock = yard.clock});
    ASSERT_TRUE(t.isOk());
    ASSERT_TRUE((*t)->goBottom().isOk());
    ASSERT_TRUE((*t)->lockRecord().isOk());
    ASSERT_TRUE((*t)->deleteRecord().isOk());
    ASSERT_TRUE((*t)->close().isOk());
  }
  weighing(1, "M01", ymd(2026, 3, 3), "00:00:00", 1008, 1000, 0);
  document(7, "M01", ymd(2026, 3, 2), "08:00:00", 500);
  document(8, "M01", ymd(2026, 3, 2), "08:00:00", 200);
  document(9, "M01", ymd(2026, 3, 2), "08:00:00", 30);
  document(7, "M01", ymd(2026, 3, 1), "23:59:59", 1000);
  ASSERT_EQ(calc(ymd(2026, 3, 2), ymd(2026, 3, 2)), CalcOutcome::Done);
  EXPECT_EQ(row(ymd(2026, 3, 2), "M01"),
            (StatusRow{{"P_IN", 1}, {"Q_W1", 1}, {"M_IN", 500}, {"Q_R1", 1}, {"M_OUT", 200},
                       {"Q_R2", 1}, {"P_ADJ", 30}, {"Q_SK", 1}}));
  EXPECT_EQ(row(ymd(2026, 3, 3), "M01"), (StatusRow{{"M_BEG", 300}, {"P_BEG", 31}}));
}

TEST_F(CalcLoopTest, ClearingKeepsTheBroughtForwardAndRecalculatingGivesTheSameRows) {
  merchant("M01");
  merchant("M02");
  yard.add("status", {{"DATE", ymd(2026, 3, 1)}, {"CODE", std::string("M01")}, {"M_BEG", -1000},
                      {"P_IN", 999}, {"M_SER", 5}, {"Q_W1", 7}, {"TIME", std::string("12:00:00")}});
  weighing(1, "M01", ymd(2026, 3, 2), "09:00:00", 6000, 1000, 4500);
  weighing(4, "M02", ymd(2026, 3, 1), "09:00:00", 1000, 3000, 0, {{"MOVE", 50}});
  document(7, "M02", ymd(2026, 3, 3), "09:00:00", 70);

  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 3)), CalcOutcome::Done);
  const testing::Ledger once = ledger();
  EXPECT_EQ(once.at({"20260301", "M01"}).count("P_IN"), 0u);
  EXPECT_EQ(once.at({"20260301", "M01"}).at("M_BEG"), -1000);
  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 3)), CalcOutcome::Done);
  EXPECT_EQ(ledger(), once);
  // in two parts, the second starting from what the first carried forward
  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 1)), CalcOutcome::Done);
  ASSERT_EQ(calc(ymd(2026, 3, 2), ymd(2026, 3, 3)), CalcOutcome::Done);
  EXPECT_EQ(ledger(), once);
  EXPECT_EQ(once.at({"20260302", "M02"}).at("P_BEG"), -2000);
  EXPECT_EQ(once.at({"20260302", "M02"}).at("M_BEG"), -50.05);  // 0.05 interest on 50 owed
}

TEST_F(CalcLoopTest, ProgressNamesEachStepAndMerchant) {
  merchant("M01");
  merchant("M02");
  weighing(1, "M02", ymd(2026, 3, 2), "09:00:00", 2000, 1000, 0);
  weighing(1, "M01", ymd(2026, 3, 2), "09:00:00", 2000, 1000, 0);
  ASSERT_EQ(calc(ymd(2026, 3, 2), ymd(2026, 3, 2)), CalcOutcome::Done);
  std::vector<std::string> texts;
  double fraction = 0;
  for (const CalcStage& s : progress.stages) {
    texts.push_back(s.text);
    EXPECT_GE(s.fraction, fraction);
    EXPECT_LE(s.fraction, 1.0);
    fraction = s.fraction;
  }
  std::vector<std::string> expected = {text::th("ยกเลิกค่าการคำนวณเดิม")};
  for (int step = 1; step <= 9; ++step) {
    expected.push_back(text::th("ขั้นตอนการคำนวณที่ ") + std::to_string(step));
  }
  expected.push_back(text::th("คำนวณรหัสพ่อค้า ") + "M01");
  expected.push_back(text::th("คำนวณรหัสพ่อค้า ") + "M02");
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(progress.stages.back().merchant, "M02");
  EXPECT_EQ(progress.stages.back().step, 10);
}

TEST_F(CalcLoopTest, AMissingSourceTableStopsBeforeTheRollForwardAndKeepsActive) {
  merchant("M01");
  broughtForward("M01", ymd(2026, 3, 1), -100, 0);
  weighing(1, "M01", ymd(2026, 3, 1), "09:00:00", 2000, 1000, 0);
  std::filesystem::remove(yard.data / "Money2.DBF");
  parts().session.CNEEDCALC = true;
  const Date active = yard.settings.CLASTAC;
  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 1)), CalcOutcome::SourceNotOpened);
  EXPECT_EQ(row(ymd(2026, 3, 1), "M01"), (StatusRow{{"M_BEG", -100}, {"P_IN", 1000}, {"Q_W1", 1}}));
  EXPECT_EQ(ledger().size(), 1u);
  EXPECT_TRUE(parts().session.CNEEDCALC);
  EXPECT_EQ(yard.settings.CLASTAC, active);
  ASSERT_NE(messages.last(), nullptr);
}

TEST_F(CalcLoopTest, AMissingMerchantTableChangesNothing) {
  broughtForward("M01", ymd(2026, 3, 1), -100, 0);
  yard.add("status", {{"DATE", ymd(2026, 3, 1)}, {"CODE", std::string("M02")}, {"P_IN", 5}});
  std::filesystem::remove(yard.tables / "Company.DBF");
  ASSERT_EQ(calc(ymd(2026, 3, 1), ymd(2026, 3, 1)), CalcOutcome::TablesNotOpened);
  EXPECT_EQ(row(ymd(2026, 3, 1), "M02"), (StatusRow{{"P_IN", 5}}));
}

}  // namespace
}  // namespace vemba::close
