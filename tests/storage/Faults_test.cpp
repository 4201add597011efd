// A file layer that fails: writes refused or cut short, syncs refused, bytes flipped in index
// pages. Every fault comes back as a clear error; what reached the disk opens again, and the
// verify says what needs a rebuild.

#include <filesystem>

#include "StorageTest.h"
#include "storage/FaultyFileSystem.h"
#include "storage/Verify.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

// A weighing table of 300 records with an index on STAT+TRUCK (a 11-byte key, 46 per page).
void makeTable(const TempFolder& dir) {
  PosixFileSystem fs;
  TestKeyCompiler keys;
  VEMBA_ASSERT_OK(Table::create(fs, dir.file("W.DBF"), weighingFields(), testClock()));
  auto t = openTable(fs, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
  for (int i = 0; i < 300; ++i) {
    appendRecord(*t, {{"STAT", i % 3 ? "1" : "2"}, {"TRUCK", "T" + std::to_string(i * 37 % 1000)}});
  }
  ASSERT_TRUE(t->createIndex(dir.file("W1.NTX"), "STAT+TRUCK", keys).isOk());
}

TEST(Faults, WritesCutShortAnywhereLeaveTablesThatOpenAndVerify) {
  TempFolder master;
  makeTable(master);
  int needRebuild = 0;
  int tornTails = 0;
  for (std::uint64_t budget = 0; budget < 9000; budget += 613) {
    SCOPED_TRACE("write budget " + std::to_string(budget));
    TempFolder dir;
    for (const char* f : {"W.DBF", "W1.NTX"})
      std::filesystem::copy_file(master.file(f), dir.file(f));
    PosixFileSystem real;
    FaultyFileSystem faulty(real);
    TestKeyCompiler keys;
    {
      auto t = openTable(faulty, dir.file("W.DBF"));
      ASSERT_TRUE(t->openIndex(dir.file("W1.NTX"), keys).isOk());
      faulty.stopWritingAfter(budget);
      Status s = Status::ok();
      for (int i = 0; i < 200 && s; ++i) {
        s = t->append();
        if (s) s = t->putText(*t->fieldIndex("TRUCK"), "N" + std::to_string(i));
        if (s) s = t->unlock();
      }
      ASSERT_FALSE(s.isOk());
      EXPECT_EQ(s.code(), StatusCode::IoError);
      EXPECT_NE(s.message().find("injected"), std::string::npos) << s.message();
    }
    // What reached the disk opens with the healthy layer; the verify names what to rebuild.
    auto t = openTable(real, dir.file("W.DBF"));
    ASSERT_TRUE(t);
    EXPECT_GE(*t->recCount(), 300u);
    auto order = t->openIndex(dir.file("W1.NTX"), keys);
    if (order.isOk()) {
      auto report = verifyTable(*t);
      ASSERT_TRUE(report.isOk()) << report.status().message();
      EXPECT_FALSE(report->tableDamaged);
      EXPECT_EQ(report->ok(), report->indexesToRebuild.empty());
      needRebuild += !report->indexesToRebuild.empty();
      for (const auto& note : report->notes)
        tornTails += note.what.find("not counted") != std::string::npos;
    } else {
      ++needRebuild;
      EXPECT_EQ(order.status().code(), StatusCode::Corrupt) << order.status().message();
    }
    t.reset();
    auto exclusive = openTable(real, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
    ASSERT_TRUE(exclusive->createIndex(dir.file("W1.NTX"), "STAT+TRUCK", keys).isOk());
    auto report = verifyTable(*exclusive);
    ASSERT_TRUE(report.isOk());
    EXPECT_TRUE(report->problems.empty());
  }
  // The cuts fell both inside index updates and inside record writes.
  EXPECT_GT(needRebuild, 0);
  EXPECT_GT(tornTails, 0);
}

TEST(Faults, AFailedWriteOrSyncIsReportedNotSwallowed) {
  TempFolder dir;
  makeTable(dir);
  PosixFileSystem real;
  FaultyFileSystem faulty(real);
  TestKeyCompiler keys;
  auto t = openTable(faulty, dir.file("W.DBF"));
  ASSERT_TRUE(t->openIndex(dir.file("W1.NTX"), keys).isOk());
  VEMBA_ASSERT_OK(t->goTo(5));
  VEMBA_ASSERT_OK(t->lockRecord());
  VEMBA_ASSERT_OK(t->putText(*t->fieldIndex("TRUCK"), "CHANGED"));
  faulty.failWrite(1);
  EXPECT_EQ(t->unlock().code(), StatusCode::IoError);
  faulty.heal();
  faulty.failSyncs(true);
  VEMBA_ASSERT_OK(t->lockRecord());
  VEMBA_ASSERT_OK(t->putText(*t->fieldIndex("TRUCK"), "AGAIN"));
  EXPECT_EQ(t->commit().code(), StatusCode::IoError);
  faulty.heal();
  VEMBA_EXPECT_OK(t->commit());
}

// A byte flipped in the index as it is read: the count of a page, an entry of its offset
// table, a child pointer. Reads stop with a Corrupt error naming the file.
TEST(Faults, AFlippedByteInAnIndexPageIsAClearError) {
  TempFolder dir;
  makeTable(dir);
  PosixFileSystem real;
  TestKeyCompiler keys;
  std::uint32_t root = 0;
  {
    auto t = openTable(real, dir.file("W.DBF"));
    ASSERT_TRUE(t->openIndex(dir.file("W1.NTX"), keys).isOk());
    root = t->index(1).header().root;
  }
  struct Case {
    const char* what;
    std::uint64_t offset;
    unsigned char mask;
  };
  const Case cases[] = {
      {"key count", root + 1, 0x40},
      {"offset table", root + 2, 0x80},
      {"child pointer", root + 2 * (46 + 2) + 1, 0x01},
      {"first leaf's count", 1024 + 1, 0x10},
  };
  for (const Case& c : cases) {
    FaultyFileSystem faulty(real);
    faulty.target("W1.NTX");
    faulty.flipOnRead(c.offset, c.mask);
    auto t = openTable(faulty, dir.file("W.DBF"));
    ASSERT_TRUE(t->openIndex(dir.file("W1.NTX"), keys).isOk()) << c.what;
    VEMBA_ASSERT_OK(t->setOrder(1));
    Status s = t->goTop();
    while (s && !t->eof()) s = t->skip();
    EXPECT_EQ(s.code(), StatusCode::Corrupt) << c.what;
    EXPECT_NE(s.message().find("W1.NTX"), std::string::npos) << s.message();
    auto report = verifyTable(*t);
    ASSERT_TRUE(report.isOk()) << c.what;
    EXPECT_EQ(report->indexesToRebuild.size(), 1u) << c.what;
  }
  // A flipped key byte breaks no structure but the order; the verify finds it.
  FaultyFileSystem faulty(real);
  faulty.target("W1.NTX");
  faulty.flipOnRead(1024 + 2 * (46 + 2) + 8 + 2, 0x7F);
  auto t = openTable(faulty, dir.file("W.DBF"));
  ASSERT_TRUE(t->openIndex(dir.file("W1.NTX"), keys).isOk());
  auto report = verifyTable(*t);
  ASSERT_TRUE(report.isOk());
  EXPECT_FALSE(report->ok());
  EXPECT_EQ(report->indexesToRebuild.size(), 1u);
}

}  // namespace
}  // namespace vemba::storage
