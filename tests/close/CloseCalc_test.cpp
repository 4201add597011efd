// CLOSECALC: the range it takes, when it asks, the dialog's refusals, one calculation at a
// time, and postings kept out of the days being recalculated, within one process and between
// two.

#include "close/CloseCalc.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "close/CloseFixture.h"
#include "storage/WorkingDay.h"
#include "weighing/StatusPosting.h"
#include "weighing/WeighingSession.h"
#include "yard/CloseGate.h"

namespace vemba::close {
namespace {

using testing::ymd;

// SetUp moves the lock date back to 1/1/2026 so the March days are open. run passes the shared
// services and the scripted screens to CLOSECALC. screens records how often the dialog was asked,
// what it proposed and the range it answers with.
class CloseCalcTest : public testing::CloseFixture {
 protected:
  // A new yard's lock date is today; these tests calculate the days before it.
  void SetUp() override { yard.settings.CLOCKAC = ymd(2026, 1, 1); }

  // ask requests the dialog; options may carry a fixed range and the wait allowed for another
  // calculation.
  CloseResult run(bool ask, CloseOptions options = {}) {
    app::Services& p = parts();
    return CLOSECALC(p, screens, ask, options);
  }
  testing::ScriptedScreens screens;
};

// today is 20/03/2026 10:00
TEST_F(CloseCalcTest, WhenTheDialogIsShownAndWhatItProposes) {
  struct Case {
    const char* what;
    bool ask;
    Date active, lock;
    const char* cut;
    bool dialog;
    DayRange proposed;
  };
  const Date today = ymd(2026, 3, 20);
  // From the cases: asking always shows the dialog. An automatic run shows it only when nothing is
  // calculated yet or when the active date is more than 60 days back (60 does not, 61 does). The
  // proposal runs from the active date, or from today when that is empty, to the working day,
  // which moves to tomorrow once 10:00 is past a 09:00:00 cut-off.
  const Case cases[] = {
      {"asked", true, ymd(2026, 3, 10), ymd(2026, 1, 1), "24:00:00", true, {ymd(2026, 3, 10), today}},
      {"automatic, 10 days", false, ymd(2026, 3, 10), ymd(2026, 1, 1), "24:00:00", false,
       {ymd(2026, 3, 10), today}},
      {"automatic, exactly 60 days", false, today.addDays(-60), Date(), "24:00:00", false,
       {today.addDays(-60), today}},
      {"automatic, 61 days", false, today.addDays(-61), Date(), "24:00:00", true,
       {today.addDays(-61), today}},
      {"nothing calculated yet", false, Date(), Date(), "24:00:00", true, {today, today}},
      // the lock date is the dialog's concern: the automatic run goes ahead
      {"starts before the lock date", false, ymd(2026, 3, 10), ymd(2026, 3, 15), "24:00:00", false,
       {ymd(2026, 3, 10), today}},
      {"after the cut-off the working day is tomorrow", false, ymd(2026, 3, 19), Date(),
       "09:00:00", false, {ymd(2026, 3, 19), today.addDays(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    yard.settings.CLASTAC = c.active;
    yard.settings.CLOCKAC = c.lock;
    yard.settings.CCUTTM = c.cut;
    // CUTDAY derives the working day from the cut-off and the clock's time, so the end of the
    // proposal follows each case's cut-off.
    CloseRangeRules rules(yard.settings, messages, today,
                          storage::CUTDAY(c.cut, today, clock.now().timeText()));
    EXPECT_EQ(rules.needsDialog(c.ask), c.dialog);
    EXPECT_EQ(rules.proposed(), c.proposed);
  }
}

TEST_F(CloseCalcTest, TheDialogsFieldsRefuseDatesBeforeTheLockAndOutsideTheLimits) {
  // The lock date itself is accepted without a message; the day before it is refused with the lock
  // message and title.
  yard.settings.CLOCKAC = ymd(2026, 3, 1);
  const Date today = ymd(2026, 3, 20);
  CloseRangeRules rules(yard.settings, messages, today, today);
  EXPECT_TRUE(rules.acceptFirst(ymd(2026, 3, 1)));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(rules.acceptFirst(ymd(2026, 2, 28)));
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"));
  EXPECT_EQ(messages.last()->title, text::th("  การควบคุมข้อมูลย้อนหลัง"));
  // acceptLast takes the first and last dates, and it refuses a last date before the lock as well.
  EXPECT_FALSE(rules.acceptLast(ymd(2026, 3, 1), ymd(2026, 2, 28)));
  EXPECT_EQ(messages.last()->text, text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"));

  // Without a lock the limits apply: the first day must be fewer than 90 days back, and the last
  // must not come before the first and must lie fewer than 60 days after it. An empty first date
  // is refused.
  yard.settings.CLOCKAC = Date();
  EXPECT_TRUE(rules.acceptFirst(today.addDays(-89)));
  EXPECT_FALSE(rules.acceptFirst(today.addDays(-90)));
  EXPECT_TRUE(rules.acceptLast(today.addDays(-60), today.addDays(-1)));  // 59 days after
  EXPECT_FALSE(rules.acceptLast(today.addDays(-60), today));             // 60 days after
  EXPECT_FALSE(rules.acceptLast(today, today.addDays(-1)));
  EXPECT_FALSE(rules.acceptFirst(Date()));
}

// With CLASTAC at 17/3 and the working day at 20/3, the run covers 17..20 without asking, stores
// 20/3 as active and clears CNEEDCALC. The 1,000 kg weighed on the 18th is carried to the 21st as
// P_BEG.
TEST_F(CloseCalcTest, AutomaticRunCoversTheDaysSinceTheLastOneAndWritesActive) {
  merchant("M01");
  weighing(1, "M01", ymd(2026, 3, 18), "09:00:00", 2000, 1000, 0);
  yard.settings.CLASTAC = ymd(2026, 3, 17);
  parts().session.CNEEDCALC = true;
  EXPECT_EQ(run(false), CloseResult::Done);
  EXPECT_EQ(screens.asked, 0);
  EXPECT_EQ(yard.settings.CLASTAC, ymd(2026, 3, 20));
  EXPECT_FALSE(parts().session.CNEEDCALC);
  EXPECT_EQ(row(ymd(2026, 3, 21), "M01").at("P_BEG"), 1000);
  EXPECT_EQ(screens.progress.stages.front().step, 0);
}

// An empty active date asks even in an automatic run. The first answer cancels, which leaves the
// ledger and CLASTAC untouched; the second answers 18..19.
TEST_F(CloseCalcTest, NothingCalculatedYetAsksAndCancellingChangesNothing) {
  merchant("M01");
  weighing(1, "M01", ymd(2026, 3, 18), "09:00:00", 2000, 1000, 0);
  yard.settings.CLASTAC = Date();
  EXPECT_EQ(run(false), CloseResult::Cancelled);
  EXPECT_EQ(screens.asked, 1);
  EXPECT_EQ(screens.proposed, (DayRange{ymd(2026, 3, 20), ymd(2026, 3, 20)}));
  EXPECT_TRUE(ledger().empty());
  EXPECT_TRUE(yard.settings.CLASTAC.isEmpty());

  screens.answer = DayRange{ymd(2026, 3, 18), ymd(2026, 3, 19)};
  EXPECT_EQ(run(false), CloseResult::Done);
  EXPECT_EQ(yard.settings.CLASTAC, ymd(2026, 3, 19));
  // The roll-forward writes the day after the range's last day, 20/3, which is why the weighing of
  // the 18th shows there.
  EXPECT_EQ(row(ymd(2026, 3, 20), "M01").at("P_BEG"), 1000);
}

TEST_F(CloseCalcTest, AGivenRangeBeforeTheLockDateIsRefused) {
  yard.settings.CLOCKAC = ymd(2026, 3, 10);
  CloseOptions options;
  // A range given in options is refused for the lock date without the dialog, just as the dialog's
  // own field refuses it.
  options.range = DayRange{ymd(2026, 3, 9), ymd(2026, 3, 12)};
  EXPECT_EQ(run(false, options), CloseResult::Cancelled);
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"));
  screens.answer = DayRange{ymd(2026, 3, 9), ymd(2026, 3, 12)};
  EXPECT_EQ(run(true), CloseResult::Cancelled);  // the dialog's field refuses it as well
}

// A second CloseGate on the same data folder holds the calculation lock. The run waits
// otherCalculationWait (50 ms), then returns OtherCalculation with a message and no progress, and
// it goes ahead once the lock is released.
TEST_F(CloseCalcTest, ASecondCalculationIsToldAnotherIsRunning) {
  auto other = yard::CloseGate::open(yard.fs, yard.data.string());
  ASSERT_TRUE(other.isOk());
  ASSERT_TRUE((*other)->lockCalculation(std::chrono::milliseconds(0)).isOk());
  yard.settings.CLASTAC = ymd(2026, 3, 19);
  CloseOptions options;
  options.otherCalculationWait = std::chrono::milliseconds(50);
  EXPECT_EQ(run(false, options), CloseResult::OtherCalculation);
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text,
            text::th("สถานีอื่นกำลังคำนวณข้อมูลอยู่ กรุณารอให้เสร็จแล้วจึงคำนวณใหม่"));
  EXPECT_TRUE(screens.progress.stages.empty());
  ASSERT_TRUE((*other)->release().isOk());
  EXPECT_EQ(run(false, options), CloseResult::Done);
}

TEST_F(CloseCalcTest, APostingIntoADayBeingRecalculatedWaitsThenSaysSo) {
  merchant("M01");
  weighing::WeighingSession session(1, parts());
  ASSERT_TRUE(session.open());
  storage::Table& wdata = session.wdata();
  ASSERT_TRUE(wdata.append().isOk());
  testing::TempYard::put(wdata, {{"STAT", std::string("2")}, {"COMPANY", std::string("M01")},
                                 {"DAYOUT", ymd(2026, 3, 18)}, {"TMOUT", std::string("09:00:00")},
                                 {"WIN", 2000}, {"WOUT", 1000}});
  ASSERT_TRUE(wdata.commit().isOk());
  ASSERT_TRUE(wdata.unlock().isOk());
  session.context().calculationWaitSeconds = 0;

  auto calculation = yard::CloseGate::open(yard.fs, yard.data.string());
  ASSERT_TRUE(calculation.isOk());
  ASSERT_TRUE((*calculation)->lockCalculation(std::chrono::milliseconds(0)).isOk());
  // closeDays marks 17..18 as being recalculated. With calculationWaitSeconds at 0, UPSTATUS for a
  // ticket dated 18/3 returns Busy at once, with a message naming the day, and nothing reaches the
  // ledger.
  ASSERT_TRUE((*calculation)->closeDays(ymd(2026, 3, 17), ymd(2026, 3, 18)).isOk());
  Status posted = weighing::UPSTATUS(session.context(), 1, +1, false);
  EXPECT_EQ(posted.code(), StatusCode::Busy);
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text,
            text::th("กำลังคำนวณข้อมูลของวันที่ 18/03/2026 อยู่ บันทึกรายการนี้ไม่ได้ในขณะนี้ กรุณาบันทึกใหม่อีกครั้ง"));
  ASSERT_TRUE(session.close().isOk());
  EXPECT_TRUE(ledger().empty());

  // a day outside the calculation's range is posted at once
  ASSERT_TRUE(session.open());
  // Re-dating the same record to 19/3 puts it outside the closed days, so the same posting now
  // succeeds.
  ASSERT_TRUE(session.wdata().goBottom().isOk());
  ASSERT_TRUE(session.wdata().lockRecord().isOk());
  testing::TempYard::put(session.wdata(), {{"DAYOUT", ymd(2026, 3, 19)}});
  ASSERT_TRUE(session.wdata().commit().isOk());
  ASSERT_TRUE(session.wdata().unlock().isOk());
  EXPECT_TRUE(weighing::UPSTATUS(session.context(), 1, +1, false).isOk());
  ASSERT_TRUE(session.close().isOk());
  EXPECT_EQ(row(ymd(2026, 3, 19), "M01").at("P_IN"), 1000);
}

// One process calculates the last two weeks again and again while another saves weighings into
// those days, each save holding its day from before the record is written until it is posted,
// as the weighing screens do. Afterwards a recalculation changes no posting: nothing was counted
// twice and nothing was lost.
TEST_F(CloseCalcTest, SavingOnAnotherStationWhileCalculatingCountsEveryTicketOnce) {
  for (const char* code : {"M01", "M02", "M03"}) merchant(code);
  const Date first = ymd(2026, 3, 7);
  const Date last = ymd(2026, 3, 20);
  // The 30 tickets spread over 14 days by i % 14, two or three per day, alternating between M02
  // and M01.
  for (int i = 0; i < 30; ++i) {
    weighing(1, i % 2 ? "M01" : "M02", first.addDays(i % 14), "08:00:00", 2000 + i, 1000, 1000);
  }
  ASSERT_EQ(calc(first, last), CalcOutcome::Done);  // builds the indexes before both start

  constexpr int kSaves = 40;
  // The child acts as a second station with its own Services and quiet messages. It exits with a
  // distinct code at each failing step, so the parent's WEXITSTATUS check catches any of them.
  const pid_t saver = ::fork();
  ASSERT_NE(saver, -1);
  if (saver == 0) {
    RecordingMessages quiet;
    const app::Services& own = parts();
    app::Services station{own.config,   own.files,  quiet,          own.sounds, own.clock,
                          own.printing, own.errors, own.openTables, own.session};
    weighing::WeighingSession session(1, station);
    if (!session.open()) ::_exit(2);
    for (int i = 0; i < kSaves; ++i) {
      const Date day = first.addDays(i % 14);
      // The DayPass holds the day from before the append until UPSTATUS has posted, with 60
      // seconds given, so no calculation of that day can fall between the write and the posting.
      yard::DayPass pass(yard.fs, yard.data.string(), day, std::chrono::seconds(60));
      if (!pass.ok()) ::_exit(3);
      storage::Table& wdata = session.wdata();
      if (!wdata.append().isOk()) ::_exit(4);
      testing::TempYard::put(wdata, {{"STAT", std::string("2")},
                                     {"COMPANY", std::string(i % 3 ? "M03" : "M01")},
                                     {"DAYOUT", day}, {"TMOUT", std::string("12:00:00")},
                                     {"WIN", 1000 + 10 * i}, {"WOUT", 1000}, {"PRICE", 2000}});
      if (!wdata.commit().isOk() || !wdata.unlock().isOk()) ::_exit(5);
      if (!weighing::UPSTATUS(session.context(), 1, +1, false).isOk()) ::_exit(6);
      ::usleep(5000);
    }
    ::_exit(0);
  }
  int calculations = 0;
  int status = 0;
  // The parent recalculates the whole range until the child has exited. WNOHANG keeps waitpid from
  // blocking, and more than one calculation is required so that the runs really overlapped the
  // saves.
  while (::waitpid(saver, &status, WNOHANG) == 0) {
    CloseOptions options;
    options.range = DayRange{first, last};
    app::Services& p = parts();
    ASSERT_EQ(CLOSECALC(p, screens, false, options), CloseResult::Done);
    ++calculations;
    ::usleep(50000);  // a station does not start the next calculation the moment one ends
  }
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  EXPECT_GT(calculations, 1);

  // Only the postings are compared: the brought-forward balances and the charges are removed from
  // each row.
  auto postings = [this] {
    testing::Ledger rows = ledger();
    for (auto& [key, row] : rows) {
      for (const char* balance : {"M_BEG", "P_BEG", "M_SER", "M_INT"}) row.erase(balance);
    }
    return rows;
  };
  const testing::Ledger before = postings();
  // A fresh recalculation must leave the postings unchanged, and the Q_W1 counts must total 30 +
  // 40 = 70, so no ticket is lost or counted twice.
  ASSERT_EQ(calc(first, last), CalcOutcome::Done);
  EXPECT_EQ(postings(), before);
  double saved = 0;
  for (const auto& [key, row] : before) saved += row.count("Q_W1") ? row.at("Q_W1") : 0;
  EXPECT_EQ(saved, 30 + kSaves);
}

// The tenth rights digit must be 2 for a report run to calculate first; 1 or an empty rights text
// never does. Then it calculates when the summary is marked due, when nothing is calculated yet,
// or when CLASTAC is before the working day.
TEST(ReportRun, CalculatesFirstWhenDueOrBehindAndTheUserMayCalculate) {
  struct Case {
    const char* rights;  // right 10 is the tenth digit
    bool needCalc;
    Date lastCalculated;
    int hour;  // on 20/03/2026, cut-off 06:00:00: from 06:00:01 the working day is the 21st
    bool calculates;
  };
  const Case cases[] = {
      {"0000000002", false, ymd(2026, 3, 20), 10, true},   // the working day 21/03 is not done
      {"0000000002", false, ymd(2026, 3, 21), 10, false},  // up to date
      {"0000000002", false, ymd(2026, 3, 19), 5, true},    // before the cut-off: the 20th
      {"0000000002", false, ymd(2026, 3, 20), 5, false},
      {"0000000002", true, ymd(2026, 3, 21), 10, true},    // the summary is due
      {"0000000002", false, Date{}, 10, true},             // nothing calculated yet
      {"0000000001", true, ymd(2026, 3, 1), 10, false},    // level 1 never calculates
      {"", true, ymd(2026, 3, 1), 10, false},
  };
  for (const Case& c : cases) {
    app::Settings settings;
    settings.CCUTTM = "06:00:00";
    settings.CLASTAC = c.lastCalculated;
    app::Session session;
    session.CTRUSTEE = c.rights;
    session.CNEEDCALC = c.needCalc;
    // The time is in seconds since midnight. 10 h is 36,000 s, past the 06:00:00 cut-off, so the
    // working day is the 21st; at 5 h it is still the 20th.
    const DateTime now{ymd(2026, 3, 20), c.hour * 3600};
    EXPECT_EQ(reportRunCalculates(settings, session, now), c.calculates)
        << c.rights << " " << c.needCalc << " " << c.lastCalculated.isEmpty() << " " << c.hour;
  }
}

}  // namespace
}  // namespace vemba::close
