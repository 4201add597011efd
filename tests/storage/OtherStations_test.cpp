// What another station sees and does while this one works: the lock bytes at the offsets every
// station uses (taken from a second open of the file, as an older station would test them),
// appends that wait for the append lock, and a failed flush of the table file.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "StorageTest.h"
#include "storage/FaultyFileSystem.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

using namespace std::chrono_literals;

// The byte offsets of the lock layout every station follows, written out here rather than
// taken from the engine, so that a lock the engine moves shows up.
constexpr std::uint64_t kAppendByte = 1'000'000'000;
constexpr std::uint64_t kRecordBase = 1'000'000'000;  // + record number
constexpr std::uint64_t kFileFirst = 1'000'000'001;
constexpr std::uint64_t kFileLast = 2'000'000'000;  // 1,000,000,000 bytes from the first
constexpr std::uint64_t kOpenByte = 0x7FFFFFFF;

void makeTable(const TempFolder& dir, int records) {
  PosixFileSystem fs;
  VEMBA_ASSERT_OK(Table::create(fs, dir.file("W.DBF"), weighingFields(), testClock()));
  auto t = openTable(fs, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
  for (int i = 1; i <= records; ++i) appendRecord(*t, {{"TICKET", "T" + std::to_string(i)}});
}

// Whether a second open could take a write lock on the byte at `offset` right now.
bool byteIsFree(File& other, std::uint64_t offset) {
  const Status s = other.lock(offset, 1, LockType::Write, false);
  if (s) VEMBA_EXPECT_OK(other.unlock(offset, 1));
  else EXPECT_EQ(s.code(), StatusCode::Busy) << s.message();
  return s.isOk();
}

TEST(OtherStations, SeeTheRecordFileAndOpenLocksAtTheDocumentedBytes) {
  TempFolder dir;
  makeTable(dir, 10);
  PosixFileSystem fs;
  auto t = openTable(fs, dir.file("W.DBF"));
  auto other = fs.open(dir.file("W.DBF"), OpenMode::ReadWrite);
  ASSERT_TRUE(other) << other.status().message();
  File& station = **other;

  // A shared open holds its byte shared: another shared open may join, an exclusive one not.
  EXPECT_FALSE(byteIsFree(station, kOpenByte));
  VEMBA_EXPECT_OK(station.lock(kOpenByte, 1, LockType::Read, false));
  VEMBA_EXPECT_OK(station.unlock(kOpenByte, 1));

  VEMBA_ASSERT_OK(t->goTo(5));
  VEMBA_ASSERT_OK(t->lockRecord());
  EXPECT_FALSE(byteIsFree(station, kRecordBase + 5));
  EXPECT_TRUE(byteIsFree(station, kRecordBase + 4));
  EXPECT_TRUE(byteIsFree(station, kRecordBase + 6));
  EXPECT_TRUE(byteIsFree(station, kAppendByte));
  VEMBA_ASSERT_OK(t->unlock());
  EXPECT_TRUE(byteIsFree(station, kRecordBase + 5));

  // The file lock covers every record's byte, from record 1 to the end of the range, and not
  // the append byte before them.
  VEMBA_ASSERT_OK(t->lockFile());
  EXPECT_FALSE(byteIsFree(station, kFileFirst));
  EXPECT_FALSE(byteIsFree(station, kRecordBase + 7));
  EXPECT_FALSE(byteIsFree(station, kFileLast));
  EXPECT_TRUE(byteIsFree(station, kFileLast + 1));
  EXPECT_TRUE(byteIsFree(station, kAppendByte));
  VEMBA_ASSERT_OK(t->unlock());
  EXPECT_TRUE(byteIsFree(station, kFileFirst));

  // And the other way round: a record another station holds cannot be locked here.
  VEMBA_ASSERT_OK(station.lock(kRecordBase + 3, 1, LockType::Write, false));
  VEMBA_ASSERT_OK(t->goTo(3));
  EXPECT_EQ(t->lockRecord().code(), StatusCode::Busy);
  EXPECT_EQ(t->lockFile().code(), StatusCode::Busy);
  VEMBA_ASSERT_OK(station.unlock(kRecordBase + 3, 1));
  VEMBA_EXPECT_OK(t->lockRecord());
}

TEST(OtherStations, AnAppendWaitsWhileAnotherStationHoldsTheAppendLock) {
  TempFolder dir;
  makeTable(dir, 3);
  PosixFileSystem fs;
  auto t = openTable(fs, dir.file("W.DBF"));
  auto other = fs.open(dir.file("W.DBF"), OpenMode::ReadWrite);
  ASSERT_TRUE(other);
  VEMBA_ASSERT_OK((*other)->lock(kAppendByte, 1, LockType::Write, false));

  std::atomic<bool> done = false;
  Status appended = Status::ok();
  std::thread writer([&] {
    appended = t->append();
    done = true;
  });
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(done) << "the append went ahead while another station held the append lock";
  VEMBA_EXPECT_OK((*other)->unlock(kAppendByte, 1));
  writer.join();
  VEMBA_ASSERT_OK(appended);
  EXPECT_EQ(t->recNo(), 4u);
}

// One writer is held after it counted the records and before its new record reaches the file;
// a second writer's append meanwhile must wait, then land after it: nothing is written over.
TEST(OtherStations, AWriterPausedBetweenCountingAndWritingLosesNothing) {
  TempFolder dir;
  makeTable(dir, 3);
  PosixFileSystem real;
  FaultyFileSystem faulty(real);
  faulty.target("W.DBF");
  auto a = openTable(faulty, dir.file("W.DBF"));
  auto b = openTable(real, dir.file("W.DBF"));
  const std::uint64_t firstRecord = a->file().header().headerLength;

  std::mutex m;
  std::condition_variable cv;
  bool paused = false;
  bool resume = false;
  faulty.beforeEachWrite([&](std::uint64_t offset, std::size_t) {
    if (offset < firstRecord) return;
    std::unique_lock<std::mutex> lock(m);
    if (paused) return;  // only the first record write is held
    paused = true;
    cv.notify_all();
    cv.wait(lock, [&] { return resume; });
  });

  Status aStatus = Status::ok();
  std::thread writerA([&] {
    aStatus = a->append();
    if (aStatus) aStatus = a->putText(0, "A");
    if (aStatus) aStatus = a->unlock();
  });
  {
    std::unique_lock<std::mutex> lock(m);
    ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return paused; }));
  }
  std::atomic<bool> bDone = false;
  Status bStatus = Status::ok();
  std::thread writerB([&] {
    bStatus = b->append();
    if (bStatus) bStatus = b->putText(0, "B");
    if (bStatus) bStatus = b->unlock();
    bDone = true;
  });
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(bDone) << "a second append ran while the first had counted but not written";
  {
    std::lock_guard<std::mutex> lock(m);
    resume = true;
  }
  cv.notify_all();
  writerA.join();
  writerB.join();
  VEMBA_EXPECT_OK(aStatus);
  VEMBA_EXPECT_OK(bStatus);
  VEMBA_ASSERT_OK(a->close());
  VEMBA_ASSERT_OK(b->close());

  auto t = openTable(real, dir.file("W.DBF"));
  EXPECT_EQ(walkField(*t, "TICKET"),
            (std::vector<std::string>{"T1    ", "T2    ", "T3    ", "A     ", "B     "}));
}

// A save that changes a field in no index writes only the table file: its failed flush must
// come back as the error, not be hidden behind an index flush that happens to fail first.
TEST(OtherStations, AFailedFlushOfTheTableFileIsReported) {
  TempFolder dir;
  makeTable(dir, 5);
  PosixFileSystem real;
  TestKeyCompiler keys;
  {
    auto t = openTable(real, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
    ASSERT_TRUE(t->createIndex(dir.file("W1.NTX"), "STAT+TRUCK", keys));
  }
  FaultyFileSystem faulty(real);
  faulty.target("W.DBF");
  auto t = openTable(faulty, dir.file("W.DBF"));
  ASSERT_TRUE(t->openIndex(dir.file("W1.NTX"), keys));
  VEMBA_ASSERT_OK(t->goTo(2));
  VEMBA_ASSERT_OK(t->lockRecord());
  VEMBA_ASSERT_OK(t->putText(*t->fieldIndex("TMIN"), "10:00:00"));
  faulty.failSyncs(true);
  const Status s = t->commit();
  EXPECT_EQ(s.code(), StatusCode::IoError) << s.message();
  EXPECT_NE(s.message().find("W.DBF"), std::string::npos) << s.message();
  faulty.heal();
  VEMBA_EXPECT_OK(t->commit());
}

}  // namespace
}  // namespace vemba::storage
