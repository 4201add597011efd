// The table routines: open with waiting, open with index, locks and appends with retry,
// seek past a prefix, the counters, the working day and the lock date.

#include "storage/SharedAccess.h"

#include <filesystem>
#include <fstream>

#include "StorageTest.h"
#include "base/RecordingMessages.h"
#include "storage/Counters.h"
#include "storage/WorkingDay.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

// Each test gets a fresh folder whose CODES.DBF holds five codes out of key order, and a
// SharedAccess that opens tables into `ws` and reports through `messages`, so tests check both the
// workspace and the messages shown.
class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    // CODE is six characters, so the codes below fill it exactly. Records 1 to 5 are C00300,
    // C00100, C00200, C00210, D00001, so only an index yields them sorted.
    VEMBA_ASSERT_OK(Table::create(fs, dir.file("CODES.DBF"),
                                  {{"CODE", 'C', 6, 0}, {"NAME", 'C', 20, 0}}, testClock()));
    auto t = openTable(fs, dir.file("CODES.DBF"));
    for (const char* c : {"C00300", "C00100", "C00200", "C00210", "D00001"})
      appendRecord(*t, {{"CODE", c}});
  }
  bool open(bool exclusive = false, const char* alias = "") {
    return access.OPEN(dir.path().string(), "CODES", "CODE", exclusive, text::th("ตารางรหัสพ่อค้า"), "CODEX",
                       alias);
  }
  TempFolder dir;
  PosixFileSystem fs;
  Workspace ws;
  RecordingMessages messages;
  // `keys` and `access` keep `ws` by address or reference, and members are built in declaration
  // order, so these two must stay below `ws`, `messages` and `fs`.
  TestKeyCompiler keys{&ws};
  SharedAccess access{ws, messages, fs, keys, {.clock = testClock()}};
};

TEST_F(Routines, OpenBuildsAMissingIndexAndSelectsTheTable) {
  ASSERT_TRUE(open());
  EXPECT_TRUE(messages.shown().empty());
  Table* t = ws.selected();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(ws.aliasOf(ws.selectedArea()), "CODES");
  EXPECT_EQ(t->order(), 1);
  EXPECT_TRUE(fs.exists(dir.file("CODEX.NTX")));
  // A walk in CODEX order, unlike the physical order SetUp wrote.
  EXPECT_EQ(walkField(*t, "CODE"),
            (std::vector<std::string>{"C00100", "C00200", "C00210", "C00300", "D00001"}));
  // A second open under another alias shares the table and reuses the index as it is.
  ASSERT_TRUE(open(false, "other"));
  EXPECT_EQ(ws.areas().size(), 2u);
}

TEST_F(Routines, OpenExclusiveRebuildsAnExistingIndex) {
  ASSERT_TRUE(open());
  // Closes every area so the exclusive open below is not refused by this process's own shared
  // open.
  ASSERT_TRUE(ws.closeAll());
  // Records changed behind the index's back (a copy of the table from elsewhere, say).
  {
    // Opened without CODEX, so the new A00001 record has no entry in the index file.
    auto t = openTable(fs, dir.file("CODES.DBF"));
    appendRecord(*t, {{"CODE", "A00001"}});
  }
  ASSERT_TRUE(open(true));
  // A00001 coming first shows that the exclusive open rebuilt CODEX instead of using the stale
  // file.
  EXPECT_EQ(walkField(*ws.selected(), "CODE").front(), "A00001");
  ws.closeAll().isOk();
  ASSERT_TRUE(open());
  // The shared open reuses the index rebuilt above, which now holds all six records.
  EXPECT_EQ(walkField(*ws.selected(), "CODE").size(), 6u);
}

TEST_F(Routines, OpenReportsAMissingTableOrOneHeldElsewhere) {
  EXPECT_FALSE(access.OPEN(dir.path().string(), "NOPE", "CODE", false, text::th("ตารางรหัสสินค้า"), "NOPE"));
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, text::th("ไม่พบแฟ้ม ตารางรหัสสินค้า"));
  EXPECT_EQ(messages.last()->title, text::th("ส่วนการเปิดแฟ้ม"));
  EXPECT_EQ(ws.find("NOPE"), nullptr);

  messages.clear();
  auto holder = openTable(fs, dir.file("CODES.DBF"), {.clock = testClock(), .exclusive = true});
  // NET_USE gives up after its wait without a message; OPEN waits too, then says so.
  EXPECT_FALSE(access.NET_USE(dir.file("CODES"), false, 1));
  EXPECT_EQ(access.lastFailure().code(), StatusCode::Busy);
  EXPECT_TRUE(messages.shown().empty());
  // Without a short wait OPEN would keep retrying for as long as `holder` keeps the table
  // exclusive.
  access.setOpenWait(1);
  EXPECT_FALSE(open());
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, text::th("ไม่สามารถเปิดแฟ้ม ตารางรหัสพ่อค้า"));
  holder.reset();
  EXPECT_TRUE(access.NET_USE(dir.file("codes"), false, 1));  // the extension's case is ignored
}

// A damaged index stops the open with a message that names it and says how to rebuild it;
// deleting it does rebuild it at the next open.
TEST_F(Routines, ADamagedIndexIsNamedWithTheWayToRebuildIt) {
  ASSERT_TRUE(open());
  VEMBA_ASSERT_OK(ws.closeAll());
  { std::ofstream(dir.file("CODEX.NTX"), std::ios::binary | std::ios::trunc) << std::string(3072, '\x7f'); }
  messages.clear();
  EXPECT_FALSE(open());
  ASSERT_NE(messages.last(), nullptr);
  const std::string said = messages.last()->text;
  // rfind at position 0 returning 0 means the message begins with the usual open failure text,
  // followed by the details checked below.
  EXPECT_EQ(said.rfind(text::th("ไม่สามารถเปิดแฟ้ม ตารางรหัสพ่อค้า"), 0), 0u) << text::toUtf8(said);
  EXPECT_NE(said.find("CODEX.NTX"), std::string::npos) << text::toUtf8(said);
  EXPECT_NE(said.find("vembactl reindex"), std::string::npos) << text::toUtf8(said);
  // A failed open leaves no area behind for the table.
  EXPECT_EQ(ws.find("CODES"), nullptr);

  std::filesystem::remove(dir.file("CODEX.NTX"));
  EXPECT_TRUE(open());
}

TEST_F(Routines, LocksAndAppendsRetryUntilTheOtherStationLetsGo) {
  ASSERT_TRUE(open());
  Table& mine = *ws.selected();
  auto other = openTable(fs, dir.file("CODES.DBF"));
  VEMBA_ASSERT_OK(other->goTo(2));
  VEMBA_ASSERT_OK(other->lockRecord());

  VEMBA_ASSERT_OK(mine.goTo(2));
  // The other station holds record 2, where `mine` stands, so the lock is refused as Busy after
  // its wait of 1.
  EXPECT_FALSE(access.REC_LOCK(1));
  EXPECT_EQ(access.lastFailure().code(), StatusCode::Busy);
  // A file lock is refused as well while any single record is held elsewhere.
  EXPECT_FALSE(access.FIL_LOCK(1));
  VEMBA_ASSERT_OK(other->unlock());
  VEMBA_ASSERT_OK(other->lockFile());
  // Appending needs the new record 6, which the other station's file lock covers.
  EXPECT_FALSE(access.ADD_REC(1));  // the new record lies inside the other's file lock
  VEMBA_ASSERT_OK(other->unlock());
  ASSERT_TRUE(access.ADD_REC(0));
  // Five records existed, so the appended one is number 6, and it comes back already locked.
  EXPECT_EQ(mine.recNo(), 6u);
  EXPECT_TRUE(mine.isLocked());
  VEMBA_ASSERT_OK(mine.putText(0, "B00001"));
  // Locking the record this station already holds succeeds without a message.
  ASSERT_TRUE(access.REC_LOCK(0));  // the new record was written back with its key
  EXPECT_TRUE(messages.shown().empty());
  VEMBA_ASSERT_OK(mine.unlock());
  VEMBA_ASSERT_OK(mine.seek("B00001"));
  EXPECT_TRUE(mine.found());
}

// E_SEEK stands on the first key after every key starting with the prefix. An empty prefix matches
// every key and so ends at eof. A prefix before every key lands on the first key.
TEST_F(Routines, SeekPastAPrefixStandsAfterEveryKeyThatStartsWithIt) {
  ASSERT_TRUE(open());
  Table& t = *ws.selected();
  const std::pair<const char*, const char*> cases[] = {
      {"C002", "C00300"}, {"C00", "D00001"}, {"C001", "C00200"},
      {"D", ""},          {"", ""},          {"A", "C00100"},
  };
  for (auto [prefix, code] : cases) {
    EXPECT_TRUE(access.E_SEEK(prefix));
    EXPECT_EQ(text::trim(fieldText(t, "CODE")), code) << prefix;
    // Expected text is empty exactly in the eof cases, where the field reads blank.
    EXPECT_EQ(t.eof(), *code == '\0') << prefix;
  }
}

// "R" reads a slot's next number without consuming it. "W" issues it and advances. Slots 4 and 5
// count apart.
TEST(Counters, IssueEachNumberOnceAndWrapAfter999999) {
  TempFolder dir;
  PosixFileSystem fs;
  RecordingMessages messages;
  VEMBA_ASSERT_OK(createCounterTable(fs, dir.path().string(), testClock()));
  const TableOptions options{.clock = testClock()};
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "R", 4, options), "000001");
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "R", 4, options), "000001");
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "W", 4, options), "000001");
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "W", 4, options), "000002");
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "R", 4, options), "000003");
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "R", 5, options), "000001");
  {
    auto t = openTable(fs, dir.file("consec.DBF"));
    // Record 9 holds slot 9's next number in field 0. Setting it to 999999 puts the slot on its
    // last value.
    VEMBA_ASSERT_OK(t->goTo(9));
    VEMBA_ASSERT_OK(t->lockRecord());
    VEMBA_ASSERT_OK(t->putText(0, "999999"));
  }
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "W", 9, options), "999999");
  // After 999999 the slot wraps: W issues 000000, and R then shows 000001 as the next number.
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "W", 9, options), "000000");
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "R", 9, options), "000001");
  EXPECT_TRUE(messages.shown().empty());

  // Held exclusively elsewhere for longer than the wait: the message and "000000".
  auto holder = openTable(fs, dir.file("consec.DBF"), {.clock = testClock(), .exclusive = true});
  // The last argument is the wait. Once it runs out, CONSEC shows the message and returns 000000,
  // the same text a wrap issues.
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "W", 1, options, 1), "000000");
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, text::th("แฟ้มเลขใบชั่งไม่สามารถเปิดได้"));
  EXPECT_EQ(messages.last()->title, text::th("  ส่วนกำหนดเลขใบชั่ง"));
  holder.reset();
  // Nothing was consumed.
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "R", 1, options), "000001");
  // A folder without the counter table also yields 000000.
  EXPECT_EQ(CONSEC(fs, messages, dir.file("nowhere"), "R", 1, options), "000000");
}

TEST(WorkingDay, CutOffMovesLateWeighingsToTheNextDay) {
  const Date july2 = *Date::fromYmd(2026, 7, 2);
  const Date july3 = *Date::fromYmd(2026, 7, 3);
  struct Case {
    const char* cut;
    const char* time;
    Date day;
  };
  const Case cases[] = {
      {"06:00:00", "06:00:00", july2}, {"06:00:00", "06:00:01", july3},
      {"06:00:00", "05:59:59", july2}, {"24:00:00", "23:59:59", july2},
      {"24:00:00", "24:00:01", july2}, {"18:00:00", "18:30:00", july3},
  };
  // A time up to and including the cut stays on the given day. A later time moves to the next day.
  // With a 24:00:00 cut, 24:00:01 still stays on July 2.
  for (const Case& c : cases)
    EXPECT_EQ(CUTDAY(c.cut, july2, c.time), c.day) << c.cut << " " << c.time;
  // The keys are YYYYMMDD plus time. A working day starts one second after the previous day's cut
  // and stops at its own cut.
  EXPECT_EQ(STARTDAY("06:00:00", july3), "2026070206:00:01");
  EXPECT_EQ(STOPDAY("06:00:00", july3), "2026070306:00:00");
  EXPECT_EQ(STARTDAY("18:00:00", july3), "2026070218:00:01");
  EXPECT_EQ(STARTDAY("24:00:00", july3), "2026070300:00:00");
  EXPECT_EQ(STOPDAY("24:00:00", july3), "2026070324:00:00");
  EXPECT_EQ(STARTDAY("06:00:00", *Date::fromYmd(2026, 1, 1)), "2025123106:00:01");
  // 23:59:59 plus a second is written as 24:00:00 of July 2, not 00:00:00 of July 3.
  EXPECT_EQ(STARTDAY("23:59:59", july3), "2026070224:00:00");
}

// A weighing lies between STARTDAY and STOPDAY of exactly the working day CUTDAY gives it,
// including the seconds right after a cut-off and a cut-off that is not on a whole minute.
TEST(WorkingDay, StartAndStopKeysTakeExactlyTheDaysCutDayGives) {
  const Date july2 = *Date::fromYmd(2026, 7, 2);
  for (const char* cut : {"06:00:00", "06:35:00", "18:00:30", "24:00:00"}) {
    for (const char* time : {"00:00:00", "06:00:00", "06:00:01", "06:00:59", "06:31:00",
                             "06:35:00", "06:35:01", "18:00:30", "18:00:31", "23:59:59"}) {
      // Built like the STARTDAY and STOPDAY keys: an eight-digit date then a fixed-width time, so
      // string comparison follows time order.
      const std::string key = july2.toYmd() + time;
      int days = 0;
      // Offsets -1 to 2 cover every day a cut between 00:00 and 24:00 can assign a July 2 time to.
      // Any other count of matching days means a gap or an overlap.
      for (int offset = -1; offset <= 2; ++offset) {
        const Date day = july2.addDays(offset);
        const bool inside = key >= STARTDAY(cut, day) && key <= STOPDAY(cut, day);
        if (inside) {
          ++days;
          EXPECT_EQ(day, CUTDAY(cut, july2, time)) << cut << " " << time;
        }
      }
      EXPECT_EQ(days, 1) << cut << " " << time;
    }
  }
}

TEST(WorkingDay, DatesBeforeTheLockDateAreRefused) {
  RecordingMessages messages;
  const Date lock = *Date::fromYmd(2026, 3, 1);
  // Dates on or after the lock date pass silently. Only an earlier date is refused with a message.
  EXPECT_TRUE(DAYLOCK(messages, lock, lock));
  EXPECT_TRUE(DAYLOCK(messages, lock, lock.addDays(1)));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(DAYLOCK(messages, lock, lock.addDays(-1)));
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"));
  EXPECT_EQ(messages.last()->title, text::th("  การควบคุมข้อมูลย้อนหลัง"));
  EXPECT_TRUE(DAYLOCK(messages, Date(), lock));  // no lock date set
}

}  // namespace
}  // namespace vemba::storage
