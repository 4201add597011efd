// Saving, displaying, delete-marking and moving weighing records over real tables: the whole
// weigh-in and weigh-out of every kind, the posting that follows, corrections, and two stations
// (two processes) working on the same ticket and the same new ledger day.

#include "weighing/WeighingRecords.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "base/Cp874.h"
#include "storage/Counters.h"
#include "storage/ForwardingFile.h"
#include "weighing/StatusPosting.h"
#include "weighing/RecordActions.h"
#include "weighing/RecordingPrinter.h"
#include "weighing/SessionFixture.h"
#include "weighing/TruckLookup.h"
#include "yard/RecordSeal.h"

namespace vemba::weighing {
namespace {

using testing::ymd;

// One station's screen logic over a yard: its own session (its own file handles and locks),
// formula chain and records.
struct Station {
  // Builds one station in order: open the session, then the formula chain over its environment and
  // context, then the records over the session, chain and this station's printer. Members are
  // destroyed in reverse order of declaration, so `records` and `chain` go before the `session`
  // they were built on.
  Station(app::Services& services, int kind)
      : session(kind, services) {
    // The result is kept rather than asserted. `station()` reports a false result with the last
    // message, and a child process returns 2 on it.
    opened = session.open();
    chain = std::make_unique<FormulaChain>(kind, KindFormulas{}, session.environment(),
                                           session.context());
    // The last part of `RecordParts` is a callable that always yields the same 16-bit value.
    records = std::make_unique<WeighingRecords>(
        kind, RecordParts{session, *chain, printer, [] { return std::uint16_t{1234}; }});
  }
  // These are the working values that `PROCDISP` fills from the current record and `PROCSAVE`
  // reads back.
  WorkingValues& v() { return session.values(); }

  // Starts a weigh-in of `plate` as the screen does, then fills the parties.
  void startWeighIn(const std::string& plate, const platform::Clock& clock) {
    // A failed assertion in this helper ends only the helper, not the test that called it.
    ASSERT_EQ(lookupTruck(session.context(), plate), kTruckNew);
    // Moves the data table to record number 0 before display, so the screen values are not taken
    // from the record an earlier save left current.
    ASSERT_TRUE(session.wdata().goTo(0).isOk());
    records->PROCDISP();
    v().cStep = Step::WeighIn;
    // `cTrk` holds the plate as the lookup took it; the weigh-in copies it into the ticket's
    // truck.
    v().cTruck = v().cTrk;
    v().cDayin = clock.today();
    v().cTmin = clock.now().timeText();
    v().cCompany = "M01";
    // Only kinds 1 and 3 take a second party and a price. Kind 1 takes farmer F01 and kind 3 takes
    // merchant M02. With price 4500 and a net of 8000 kg, the purchase comes to 8000 × 4500 / 1000
    // = 36000.
    if (session.kind() == 1 || session.kind() == 3) {
      v().cFarmer = session.kind() == 1 ? "F01" : "M02";
      v().cPrice = 4500;
    }
    // Kind 6 gets no product.
    if (session.kind() <= 5) v().cProduct = "P01";
  }
  // Finds the open ticket of `plate` and starts its weigh-out.
  void startWeighOut(const std::string& plate, const platform::Clock& clock) {
    ASSERT_EQ(lookupTruck(session.context(), plate), kTruckOpen);
    // The lookup leaves the data table on the open ticket, and its record number tells `PROCDISP`
    // which record to show.
    v().cPos = static_cast<long>(session.wdata().recNo());
    records->PROCDISP();
    v().cStep = Step::WeighOut;
    v().cDayOut = clock.today();
    v().cTmOut = clock.now().timeText();
  }

  WeighingSession session;
  bool opened = false;
  testing::RecordingPrinter printer;
  std::unique_ptr<FormulaChain> chain;
  std::unique_ptr<WeighingRecords> records;
};

// The code rows that `startWeighIn` refers to (M01, M02, F01, P01) are added here, and CUSER
// becomes the STAFF of every saved ticket.
class WeighingRecordsTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    yard.add("Company", {{"CODE", std::string("M01")}, {"NAME", std::string("Merchant one")},
                         {"CREDIT", -1}});
    yard.add("Company", {{"CODE", std::string("M02")}, {"NAME", std::string("Merchant two")},
                         {"CREDIT", -1}});
    yard.add("Farmer", {{"CODE", std::string("F01")}, {"NAME", std::string("Somchai")}});
    yard.add("Product", {{"CODE", std::string("P01")}, {"NAME", std::string("Rice")}});
    services.session.CUSER = "U1";
  }

  // A station process's own copy of the settings, with a configuration file of its own.
  app::Configuration ownConfiguration(int station) {
    // Gives each child process the shared yard settings but its own ini file, named after the
    // station number under the yard root.
    return {yard.settings,
            app::ConfigFile(yard.root / ("station" + std::to_string(station) + ".ini")),
            platform::PathResolver(yard.root, yard.root)};
  }
  // The fixture's services over `config`, `messages` and `files`.
  app::Services servicesWith(app::Configuration& config, Messages& messages,
                             storage::FileSystem& files) {
    // Reading through a const reference takes the remaining services, clock included, unchanged
    // from the fixture.
    const app::Services& s = services;
    return {config,   files,    messages,     s.sounds, s.clock,
            s.printing, s.errors, s.openTables, s.session};
  }

  Station& station(int kind) {
    // The stations are held through `unique_ptr`, so a returned reference stays valid when later
    // stations are added.
    stations.push_back(std::make_unique<Station>(services, kind));
    EXPECT_TRUE(stations.back()->opened) << (messages.last() ? messages.last()->text : "");
    return *stations.back();
  }

  // Weighs `plate` in with `win` kg at the clock's time; the record is then current.
  void weighIn(Station& s, const std::string& plate, double win) {
    s.startWeighIn(plate, clock);
    s.v().cWin = win;
    ASSERT_TRUE(s.records->PROCSAVE()) << (messages.last() ? messages.last()->text : "");
  }
  void weighOut(Station& s, const std::string& plate, double wout, bool print = false) {
    s.startWeighOut(plate, clock);
    s.v().cWout = wout;
    // Scripts the one answer the save asks for, whether to print. The first test expects a print
    // job only when this is true.
    messages.script({print});
    ASSERT_TRUE(s.records->PROCSAVE()) << (messages.last() ? messages.last()->text : "");
  }

  static std::string field(storage::Table& t, const char* name) {
    // Stored text is right-padded, so trailing spaces are cut before comparing.
    return text::trimRight(*t.text(*t.fieldIndex(name)));
  }
  static bool sealed(storage::Table& t) {
    // A record counts as sealed only when its sealed fields can be read and their checksum agrees
    // with DATA1, DATA2 and DATA3.
    auto f = yard::readSealedFields(t);
    return f && yard::sealHolds(yard::sealChecksum(*f), *t.number(*t.fieldIndex("DATA1")),
                                *t.number(*t.fieldIndex("DATA2")),
                                *t.number(*t.fieldIndex("DATA3")));
  }
  int statusRows(Station& s) {
    return static_cast<int>(*s.session.workspace().find("status")->recCount());
  }
  double statusOf(Station& s, Date day, const std::string& code, const char* column) {
    storage::Table& status = *s.session.workspace().find("status");
    // The status key is the day as year-month-day text followed by the code padded to 10. For
    // example, M01 becomes "M01" and seven spaces.
    EXPECT_TRUE(status.seek(day.toYmd() + text::padRight(code, 10)).isOk());
    // Returns -1 when the day has no row, which lets the tests tell a missing row apart from a row
    // holding 0.
    return status.found() ? *status.number(*status.fieldIndex(column)) : -1;
  }

  std::vector<std::unique_ptr<Station>> stations;
};

TEST_F(WeighingRecordsTest, EveryKindWeighsInWithoutPostingAndWeighsOutPostingOnce) {
  struct Case {
    int kind;
    double win, wout;
    const char* column;  // what the completed ticket adds to the merchant's row
    double added;
  };
  // Each kind posts its net weight to its own column: kind 1 gives 12340 − 4340 = 8000 in P_IN,
  // and kind 2 gives 15000 − 9000 = 6000 in P_OUT. Kind 6 checks only its count column, which
  // rises by 1.
  const Case cases[] = {{1, 12340, 4340, "P_IN", 8000}, {2, 9000, 15000, "P_OUT", 6000},
                        {3, 12000, 2000, "P_TRN", 10000}, {4, 5000, 3000, "P_MOV", 2000},
                        {5, 11000, 1000, "P_INC", 10000}, {6, 7000, 2000, "Q_W6", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    // Each kind gets a new station. The same plate is usable again because the previous kind's
    // ticket has been completed.
    Station& s = station(c.kind);
    weighIn(s, "80-1234", c.win);
    storage::Table& t = s.session.wdata();
    EXPECT_EQ(field(t, "STAT"), "1");
    EXPECT_EQ(field(t, "TICKET"), "000001");
    EXPECT_EQ(field(t, "STAFF"), "U1");
    EXPECT_TRUE(sealed(t));
    const std::string count = "Q_W" + std::to_string(c.kind);
    // Uses `LE` because no row gives -1, while a row created with nothing posted gives 0.
    EXPECT_LE(statusOf(s, ymd(2026, 3, 2), "M01", count.c_str()), 0);  // nothing posted
    // The counter of receipts for this kind has already moved on to the next ticket.
    EXPECT_EQ(text::trim(storage::CONSEC(yard.fs, messages, yard.tables.string(), "R", c.kind,
                                         {.clock = clock})),
              "000002");
    EXPECT_EQ(s.v().cStat, text::th("รอชั่งออก"));
    EXPECT_EQ(s.v().cStep, Step::Browse);

    clock.set(DateTime{ymd(2026, 3, 2), 11 * 3600});
    weighOut(s, "80-1234", c.wout, /*print=*/true);
    EXPECT_EQ(field(t, "STAT"), "2");
    EXPECT_EQ(field(t, "TMOUT"), "11:00:00");
    EXPECT_TRUE(sealed(t));
    EXPECT_TRUE(s.records->sealHolds());
    EXPECT_EQ(s.v().cStat, text::th("ชั่งเสร็จแล้ว"));
    EXPECT_EQ(statusOf(s, ymd(2026, 3, 2), "M01", c.column), c.added);
    EXPECT_EQ(statusOf(s, ymd(2026, 3, 2), "M01", count.c_str()), 1);
    // The form name is "Ticket", then the kind, then 2. Kind 1 gives "Ticket12".
    const std::string form = "Ticket" + std::to_string(c.kind) + "2";
    EXPECT_EQ(s.printer.jobs, (std::vector<testing::RecordingPrinter::Job>{
                                  {c.kind, form, "wdata->print2", true}}));
    if (c.kind == 3) {  // the seller gave the produce away
      EXPECT_EQ(statusOf(s, ymd(2026, 3, 2), "M02", "P_TRN"), -10000);
    }
    // The clock goes back to 10:00 before the next kind's weigh-in.
    clock.set(DateTime{ymd(2026, 3, 2), 10 * 3600});
  }
}

TEST_F(WeighingRecordsTest, CancelledWeighOutLeavesTheTicketWaitingAndStatusUntouched) {
  Station& s = station(1);
  weighIn(s, "80-1234", 12340);
  s.startWeighOut("80-1234", clock);
  s.v().cWout = 4340;
  // The cancel happens before any save, so the redisplay shows the stored ticket: still waiting,
  // weigh-out 0, and no status row.
  PCANCEL(s.session.context());
  s.records->PROCDISP();
  EXPECT_EQ(s.v().cStep, Step::Browse);
  EXPECT_EQ(field(s.session.wdata(), "STAT"), "1");
  EXPECT_EQ(s.v().cWin, 12340);
  EXPECT_EQ(s.v().cWout, 0);
  EXPECT_EQ(statusRows(s), 0);
}

TEST_F(WeighingRecordsTest, WeighOutAfterTheCutOffPostsToTheNextDay) {
  yard.settings.CCUTTM = "22:00:00";
  Station& s = station(1);
  weighIn(s, "80-1234", 12340);
  // At 23:30 the time is past the 22:00 cut-off, so the posting goes to 3 March. The 2 March row
  // is never created and reads -1.
  clock.set(DateTime{ymd(2026, 3, 2), 23 * 3600 + 30 * 60});
  weighOut(s, "80-1234", 4340);
  EXPECT_EQ(statusOf(s, ymd(2026, 3, 3), "M01", "P_IN"), 8000);
  EXPECT_EQ(statusOf(s, ymd(2026, 3, 2), "M01", "P_IN"), -1);
}

TEST_F(WeighingRecordsTest, PriceEditOfACompletedBuyInMovesThePurchaseAndAuditsThePrice) {
  yard.settings.CAUDITR = "Y";
  Station& s = station(1);
  weighIn(s, "80-1234", 12340);
  weighOut(s, "80-1234", 4340);
  const Date day = ymd(2026, 3, 2);
  ASSERT_EQ(statusOf(s, day, "M01", "M_BUY"), 36000);

  s.session.workspace().select("wdata");
  s.records->PROCDISP();
  s.v().cStep = Step::Edit;
  s.v().cPrice = 4600;
  ASSERT_TRUE(s.records->PROCSAVE());
  // Only the amount moves, from 36000 to 8000 × 4600 / 1000 = 36800. The count and the weight stay
  // as they were.
  EXPECT_EQ(statusOf(s, day, "M01", "M_BUY"), 36800);
  EXPECT_EQ(statusOf(s, day, "M01", "Q_W1"), 1);
  EXPECT_EQ(statusOf(s, day, "M01", "P_IN"), 8000);
  EXPECT_EQ(*s.session.wdata().number(*s.session.wdata().fieldIndex("PRICE")), 4600);
  EXPECT_TRUE(sealed(s.session.wdata()));  // the price is outside the seal

  storage::Table& audit = *s.session.workspace().find("Audit");
  ASSERT_EQ(*audit.recCount(), 1u);
  ASSERT_TRUE(audit.goTop().isOk());
  EXPECT_EQ(field(audit, "DESCRIP"), text::th("ราคา"));
  // The audit ticket is the kind, then a dash, then the ticket number.
  EXPECT_EQ(field(audit, "TICKET"), "1-000001");
}

TEST_F(WeighingRecordsTest, MarkingAndUnmarkingACompletedTicketLeavesStatusAsBefore) {
  Station& s = station(1);
  weighIn(s, "80-1234", 12340);
  weighOut(s, "80-1234", 4340);
  const Date day = ymd(2026, 3, 2);
  s.session.workspace().select("wdata");

  messages.script({true});
  // Confirming the mark takes the posting back out. The row stays, so the columns read 0 rather
  // than -1.
  ASSERT_TRUE(PDELETE(s.session.context(), 1));
  EXPECT_EQ(statusOf(s, day, "M01", "P_IN"), 0);
  EXPECT_EQ(statusOf(s, day, "M01", "Q_W1"), 0);
  s.records->PROCDISP();
  EXPECT_EQ(s.v().cStat, text::th("สั่งลบ"));

  messages.script({true});
  // A second confirmed `PDELETE` on the marked ticket unmarks it and posts it again in full.
  ASSERT_TRUE(PDELETE(s.session.context(), 1));
  EXPECT_EQ(statusOf(s, day, "M01", "P_IN"), 8000);
  EXPECT_EQ(statusOf(s, day, "M01", "M_BUY"), 36000);
  EXPECT_EQ(statusOf(s, day, "M01", "Q_W1"), 1);

  messages.script({false});  // No: nothing happens
  EXPECT_FALSE(PDELETE(s.session.context(), 1));
  EXPECT_FALSE(*s.session.wdata().deleted());
}

TEST_F(WeighingRecordsTest, LockDateRefusesMarkingOldCompletedTicketsButNotWaitingOnes) {
  Station& s = station(1);
  weighIn(s, "80-1111", 12340);
  weighIn(s, "80-2222", 12000);
  weighOut(s, "80-2222", 2000);
  yard.settings.CLOCKAC = ymd(2026, 3, 5);
  s.session.workspace().select("wdata");
  messages.clear();
  // The current record is 80-2222's ticket, completed on 2 March, which is before the lock date of
  // 5 March.
  EXPECT_FALSE(PDELETE(s.session.context(), 1));  // completed on 02/03 before the lock
  ASSERT_TRUE(messages.last());
  EXPECT_EQ(messages.last()->text, text::th("ห้ามแก้ไขข้อมูลก่อนหน้า 05/03/2026"));
  // The lookup moves the data table onto 80-1111's waiting ticket, which the next `PDELETE` acts
  // on.
  ASSERT_EQ(lookupTruck(s.session.context(), "80-1111"), kTruckOpen);
  messages.script({true});
  EXPECT_TRUE(PDELETE(s.session.context(), 1));  // a waiting ticket is never locked
}

TEST_F(WeighingRecordsTest, LoadOutHeavierOnTheWayInIsSavedAfterTheDirectionWarning) {
  Station& s = station(2);
  weighIn(s, "80-1234", 15000);
  messages.clear();
  // A load-out weighed 15000 in and 9000 out warns about direction but still saves, and the net is
  // 15000 − 9000 = 6000.
  weighOut(s, "80-1234", 9000);
  const auto& shown = messages.shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front().text, text::th("น้ำหนักชั่งเข้าต้องน้อยกว่าน้ำหนักชั่งออก"));
  EXPECT_EQ(statusOf(s, ymd(2026, 3, 2), "M01", "P_OUT"), 6000);
}

TEST_F(WeighingRecordsTest, SaveChecksRequiredFieldsAndNegativeWeightsBeforeWriting) {
  struct Case {
    std::function<void(WorkingValues&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {[](WorkingValues& v) { v.cTruck.clear(); }, "การระบุข้อมูลยังไม่ครบถ้วน"},
      {[](WorkingValues& v) { v.cCompany = "   "; }, "การระบุข้อมูลยังไม่ครบถ้วน"},
      {[](WorkingValues& v) { v.cFarmer.clear(); }, "การระบุข้อมูลยังไม่ครบถ้วน"},
      {[](WorkingValues& v) { v.cWin = -10; }, "ไม่รับน้ำหนักชั่งที่ติดลบ"},
  };
  Station& s = station(1);
  for (const Case& c : cases) {
    // Every case starts from a valid weigh-in and then spoils one field. A company of only spaces
    // counts as missing.
    s.startWeighIn("80-1234", clock);
    s.v().cWin = 12000;
    c.spoil(s.v());
    messages.clear();
    EXPECT_FALSE(s.records->PROCSAVE());
    ASSERT_TRUE(messages.last());
    EXPECT_EQ(messages.last()->text, text::th(c.message));
    EXPECT_EQ(s.v().cStep, Step::WeighIn);  // the step stays open
    EXPECT_EQ(*s.session.wdata().recCount(), 0u);
    // Cancels the refused step so that the next case can start a fresh weigh-in.
    PCANCEL(s.session.context());
  }
}

TEST_F(WeighingRecordsTest, TamperedOpenTicketIsShownAsChanged) {
  Station& s = station(1);
  weighIn(s, "80-1234", 12340);
  storage::Table& t = s.session.wdata();
  ASSERT_TRUE(t.lockRecord().isOk());
  // Writes WIN through the table itself, bypassing the records and the seal they keep.
  ASSERT_TRUE(t.putNumber(*t.fieldIndex("WIN"), 22340).isOk());
  ASSERT_TRUE(t.commit().isOk());
  ASSERT_TRUE(t.unlock().isOk());
  messages.clear();
  s.records->PROCDISP();
  EXPECT_FALSE(s.records->sealHolds());
  EXPECT_EQ(s.v().cStat, text::th("ถูกแก้ไข"));
  ASSERT_TRUE(messages.last());
  EXPECT_EQ(messages.last()->text, text::th("ข้อมูลถูกทำการแก้ไขจากภายนอกระบบ !"));
}

TEST_F(WeighingRecordsTest, SecondStationCannotCompleteOrOverwriteWhatTheFirstJustSaved) {
  Station& a = station(1);
  Station& b = station(1);
  weighIn(a, "80-1234", 12340);
  // Both stations show the same waiting ticket before either one saves.
  a.startWeighOut("80-1234", clock);
  b.startWeighOut("80-1234", clock);
  a.v().cWout = 4340;
  b.v().cWout = 4000;
  messages.script({false});
  ASSERT_TRUE(a.records->PROCSAVE());
  messages.clear();
  // Station b's weigh-out is refused, so the counts and the 8000 kg net come only from station a's
  // 12340 − 4340.
  EXPECT_FALSE(b.records->PROCSAVE());
  ASSERT_TRUE(messages.last());
  EXPECT_EQ(messages.last()->text, text::th("ใบชั่งนี้ถูกชั่งออกหรือสั่งลบจากเครื่องอื่นแล้ว"));
  EXPECT_EQ(statusOf(a, ymd(2026, 3, 2), "M01", "Q_W1"), 1);
  EXPECT_EQ(statusOf(a, ymd(2026, 3, 2), "M01", "P_IN"), 8000);

  // An edit over a record another station changed since it was shown.
  a.session.workspace().select("wdata");
  b.session.workspace().select("wdata");
  // Station b moves to the record station a has current, so both display the same completed
  // ticket.
  ASSERT_TRUE(b.session.wdata().goTo(a.session.wdata().recNo()).isOk());
  a.records->PROCDISP();
  b.records->PROCDISP();
  a.v().cStep = b.v().cStep = Step::Edit;
  a.v().cRemark1 = "wet";
  b.v().cRemark1 = "dry";
  ASSERT_TRUE(a.records->PROCSAVE());
  // Station b's edit is refused because the record changed after b displayed it, and a's remark
  // stays stored.
  EXPECT_FALSE(b.records->PROCSAVE());
  EXPECT_EQ(messages.last()->text, text::th("ข้อมูลใบชั่งนี้ถูกแก้ไขจากเครื่องอื่น"));
  EXPECT_EQ(field(a.session.wdata(), "REMARK1"), "wet");
  EXPECT_EQ(statusOf(a, ymd(2026, 3, 2), "M01", "Q_W1"), 1);
}

// Runs `work` in a child process that opens its own station; the exit code says whether the
// child's save succeeded (0), was refused (1) or failed to start (2).
pid_t spawnStation(const std::function<int()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // `_exit` ends the child without running the parent's exit handlers or test teardown. Flushing
    // stderr first keeps the child's failure output.
    const int code = work();
    std::fflush(stderr);
    ::_exit(code);
  }
  return pid;
}

int exitCode(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that did not exit normally, such as one killed by a signal, gives 99.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

TEST_F(WeighingRecordsTest, TwoProcessesWeighingOutOneTicketCompleteItOnce) {
  constexpr int kRounds = 4;
  {
    Station& s = station(1);
    // Weighs in tickets T-0 to T-3, one for each round.
    for (int r = 0; r < kRounds; ++r) weighIn(s, "T-" + std::to_string(r), 12340);
  }
  // The parent drops its station, and with it its open tables, before forking.
  stations.clear();
  for (int r = 0; r < kRounds; ++r) {
    int pipes[2];
    // The pipe is the starting signal. Each child closes its copy of the write end and then blocks
    // on `read`. When the parent closes the last write end after a 100 ms pause, `read` returns 0
    // in both children at once.
    ASSERT_EQ(::pipe(pipes), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < 2; ++p) {
      children.push_back(spawnStation([&, p] {
        ::close(pipes[1]);
        RecordingMessages quiet;
        app::Configuration config = ownConfiguration(p);
        app::Services own = servicesWith(config, quiet, yard.fs);
        Station s(own, 1);
        if (!s.opened) return 2;
        const std::string plate = "T-" + std::to_string(r);
        if (lookupTruck(s.session.context(), plate) != kTruckOpen) return 2;
        s.records->PROCDISP();
        s.v().cStep = Step::WeighOut;
        s.v().cDayOut = clock.today();
        s.v().cTmOut = "11:00:00";
        // The two children use different weights, 4340 and 4341, so the two saves are not
        // identical.
        s.v().cWout = 4340 + p;
        char go = 0;
        // Anything other than end of file, either a byte or an error, counts as a failed start.
        if (::read(pipes[0], &go, 1) != 0) return 2;  // both wait until the pipe closes
        return s.records->PROCSAVE() ? 0 : 1;
      }));
    }
    ::close(pipes[0]);
    ::usleep(100000);
    ::close(pipes[1]);  // go
    const int first = exitCode(children[0]), second = exitCode(children[1]);
    // The exit codes are 0, 1, 2 or 99, so a sum of 1 can only mean one save and one refusal.
    EXPECT_EQ(first + second, 1) << "round " << r << ": " << first << ", " << second;
  }
  Station& check = station(1);
  EXPECT_EQ(statusOf(check, ymd(2026, 3, 2), "M01", "Q_W1"), kRounds);
  // All four tickets were completed on 2 March, so they share one status row, which counts 4.
  EXPECT_EQ(statusRows(check), 1);
}

// A file layer that waits a moment before every write lock on the `status` table, so that two
// stations that both found a day's row missing are still deciding when the other one appends.
class SlowStatusLocks final : public storage::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

 private:
  struct Slow final : storage::ForwardingFile {
    using ForwardingFile::ForwardingFile;
    Status lock(std::uint64_t o, std::uint64_t n, storage::LockType type, bool wait) override {
      // The 1 ms pause comes before every write lock on the status file, widening the gap between
      // a failed seek and the append.
      if (type == storage::LockType::Write) ::usleep(1000);
      return ForwardingFile::lock(o, n, type, wait);
    }
  };
  std::unique_ptr<storage::File> wrap(std::unique_ptr<storage::File> file) override {
    // Only files whose path contains STATUS.DBF, in any case, are wrapped; every other file passes
    // through unchanged.
    if (text::upper(file->path()).find("STATUS.DBF") == std::string::npos) return file;
    return std::make_unique<Slow>(std::move(file));
  }
};

TEST_F(WeighingRecordsTest, TwoProcessesPostingToTheSameNewDaysCreateOneRowPerDay) {
  // Both processes post deposits of merchant M01 to the same sixty days in the same order, so
  // each day's row is missing when both look for it, again and again.
  constexpr int kDays = 60;
  for (int half = 0; half < 2; ++half) {
    for (int d = 0; d < kDays; ++d) {
      // Adds 120 deposits of 100 each: rows 1 to 60 for half 0 and rows 61 to 120 for half 1. Both
      // halves cover 1 January to 1 March.
      yard.add("Money1", {{"TICKET", std::to_string(half * kDays + d)},
                          {"COMPANY", std::string("M01")},
                          {"DATE", ymd(2026, 1, 1).addDays(d)},
                          {"TIME", std::string("09:00:00")},
                          {"AMOUNT", 100}});
    }
  }
  int pipes[2];
  ASSERT_EQ(::pipe(pipes), 0);
  std::vector<pid_t> children;
  for (int half = 0; half < 2; ++half) {
    children.push_back(spawnStation([&, half] {
      ::close(pipes[1]);
      RecordingMessages quiet;
      app::Configuration config = ownConfiguration(half);
      SlowStatusLocks slow(yard.fs);
      app::Services station = servicesWith(config, quiet, slow);
      WeighingSession session(7, station);
      if (!session.open()) return 2;
      char go = 0;
      if (::read(pipes[0], &go, 1) != 0) return 2;
      for (int d = 0; d < kDays; ++d) {
        // For example, half 1 on day 0 goes to record 61.
        const auto recno = static_cast<std::uint32_t>(half * kDays + d + 1);
        if (!session.wdata().goTo(recno)) return 2;
        // A posting that fails ends the child with code 1.
        if (!UPSTATUS(session.context(), 7, +1)) return 1;
      }
      return 0;
    }));
  }
  ::close(pipes[0]);
  ::usleep(100000);
  ::close(pipes[1]);
  EXPECT_EQ(exitCode(children[0]), 0);
  EXPECT_EQ(exitCode(children[1]), 0);
  openSession(7);
  EXPECT_EQ(statusRowCount(), kDays);
  for (int d = 0; d < kDays; ++d) {
    // Each day gets exactly one row holding both halves' deposits: 100 + 100 = 200 and a count of
    // 2.
    EXPECT_EQ(statusValue(ymd(2026, 1, 1).addDays(d), "M01", "M_IN"), 200) << d;
    EXPECT_EQ(statusValue(ymd(2026, 1, 1).addDays(d), "M01", "Q_R1"), 2) << d;
  }
}

TEST_F(WeighingRecordsTest, MovingAndPositionText) {
  Station& s = station(1);
  for (int i = 0; i < 3; ++i) {
    clock.set(DateTime{ymd(2026, 3, 2), (8 + i) * 3600});
    // The three weigh-ins are 10000, 10001 and 10002 kg, at 8:00, 9:00 and 10:00.
    weighIn(s, "P-" + std::to_string(i), 10000 + i);
  }
  WeighingContext& c = s.session.context();
  struct Move {
    int mode;
    double win;
    const char* recP;
  };
  // The moves start on the third ticket. Mode 4 goes to the first and mode 2 stays on the first.
  // Mode 1 moves on to the second, mode 3 jumps to the last, and mode 1 then stays on the last.
  const Move moves[] = {{4, 10000, "Rec.:1/3"}, {2, 10000, "Rec.:1/3"}, {1, 10001, "Rec.:2/3"},
                        {3, 10002, "Rec.:3/3"}, {1, 10002, "Rec.:3/3"}};
  for (const Move& step : moves) {
    ASSERT_TRUE(PROCMOVE(c, step.mode));
    // Each move is followed by resetting the noted position and redisplaying, so the record
    // counter ("Rec.:n/3") is rebuilt from the new position.
    s.records->notePosition(0);
    s.records->PROCDISP();
    EXPECT_EQ(s.v().cWin, step.win) << step.mode;
    EXPECT_EQ(s.v().cRecP, step.recP) << step.mode;
  }
  // The pick list: a choice becomes the current record; closing without one goes back.
  ASSERT_TRUE(PROCMOVE(c, 5, [](grid::RowSource& rows) {
    EXPECT_EQ(rows.rowCount(), 3);
    // Choosing row 1 makes its ticket, 10001 kg, the current record.
    rows.goTo(1);
    return true;
  }));
  s.records->PROCDISP();
  EXPECT_EQ(s.v().cWin, 10001);
  // A chooser returning false makes `PROCMOVE` fail, and the row it moved to is given up, so 10001
  // stays current.
  EXPECT_FALSE(PROCMOVE(c, 5, [](grid::RowSource& rows) {
    rows.goTo(0);
    return false;
  }));
  s.records->PROCDISP();
  EXPECT_EQ(s.v().cWin, 10001);
}

TEST(PickListFind, FindsForwardAndComesBackWhenNothingMatches) {
  struct Rows final : grid::RowSource {
    // The stub's `rowCount` and `readRow` answer from this fixed list. Its `seek` always fails,
    // and `goTo` only records the row in `at`.
    std::vector<grid::GridRow> rows{{{"000001", "80-1234"}}, {{"000002", "ka-99"}},
                                  {{"000003", "80-5678"}}};
    std::int64_t at = 0;
    std::int64_t rowCount() override { return 3; }
    grid::GridRow readRow(std::int64_t n) override { return rows[static_cast<std::size_t>(n)]; }
    std::int64_t position() override { return at; }
    void goTo(std::int64_t n) override { at = n; }
    bool seek(std::string_view, bool) override { return false; }
  } rows;
  RecordingMessages messages;
  // The search starts at the row after the current one. Row 1's "ka-99" matches " KA " despite the
  // different case and the spaces.
  EXPECT_TRUE(findRow(rows, " KA ", messages));
  EXPECT_EQ(rows.at, 1);
  EXPECT_TRUE(findRow(rows, "80-", messages));  // from the row after the current one
  EXPECT_EQ(rows.at, 2);
  // Only row 0 matches "80-1234", and that row lies behind row 2. The row stays at 2 and the
  // not-found message is shown.
  EXPECT_FALSE(findRow(rows, "80-1234", messages));  // never wraps
  EXPECT_EQ(rows.at, 2);
  ASSERT_TRUE(messages.last());
  EXPECT_EQ(messages.last()->text, text::th("ไม่พบข้อความที่ระบุ"));
}

}  // namespace
}  // namespace vemba::weighing
