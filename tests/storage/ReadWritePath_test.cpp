// Stations whose data folder lies on a network share: several processes append and change
// records of one table with three indexes while others walk it, every file reached through
// read and write calls (no shared mappings), as the engine works on a network drive. Walks
// taken under the table's file lock must hold exactly the (key, record) pairs a scan of the
// file's bytes gives; walks taken while writers work must keep key order and miss no entry
// that existed before they started.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "StorageTest.h"
#include "storage/ReadAhead.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

const char* const kKeys[] = {"STAT+TRUCK", "DTOS(DAYIN)+TMIN+TICKET", "STAT+DTOS(DAYOUT)+TMOUT"};
// The fields each order's key is made of, in key order (a date field's bytes are its DTOS).
const std::vector<std::string> kKeyFields[] = {
    {"STAT", "TRUCK"}, {"DAYIN", "TMIN", "TICKET"}, {"STAT", "DAYOUT", "TMOUT"}};

std::string indexFile(const TempFolder& dir, int order) {
  return dir.file("W" + std::to_string(order) + ".NTX");
}

// One station: the table with its three orders, through read and write calls only.
struct Station {
  PosixFileSystem fs{PosixFileSystem::Options{.liveViews = false}};
  TestKeyCompiler keys;
  std::unique_ptr<Table> table;

  Status open(const TempFolder& dir) {
    auto t = Table::open(fs, dir.file("W.DBF"), {.clock = testClock()});
    if (!t) return t.status();
    table = std::move(*t);
    for (int k = 1; k <= 3; ++k) {
      auto order = table->openIndex(indexFile(dir, k), keys);
      if (!order) return order.status();
    }
    return table->setOrder(1);
  }
};

// Tries `attempt` until it is not refused as busy (another station holds the lock).
Status untilGranted(const std::function<Status()>& attempt) {
  for (;;) {
    Status s = attempt();
    if (s.code() != StatusCode::Busy) return s;
    std::this_thread::yield();
  }
}

using Entry = std::pair<std::string, std::uint32_t>;  // key, record number

// Every record's key in `order`, read from the file's bytes without the engine.
std::vector<Entry> scanFile(const std::string& path, Table& t, int order) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const DbfHeader& h = t.file().header();
  std::vector<Entry> out;
  const std::size_t count = (bytes.size() - h.headerLength) / h.recordLength;
  for (std::size_t r = 0; r < count; ++r) {
    const char* rec = bytes.data() + h.headerLength + r * h.recordLength;
    std::string key;
    for (const auto& name : kKeyFields[order - 1]) {
      const FieldInfo& f = t.fields()[static_cast<std::size_t>(*t.fieldIndex(name))];
      key.append(rec + f.offset, f.length);
    }
    out.emplace_back(std::move(key), static_cast<std::uint32_t>(r + 1));
  }
  return out;
}

// Checks that `walk` is in key order and holds each record at most once; describes the
// first fault found, empty when there is none.
std::string orderFault(const std::vector<Entry>& walk) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    if (i > 0 && walk[i].first < walk[i - 1].first)
      return "key " + walk[i].first + " after " + walk[i - 1].first;
    if (!seen.insert(walk[i].second).second)
      return "record " + std::to_string(walk[i].second) + " twice";
  }
  return {};
}

std::vector<Entry> sorted(std::vector<Entry> entries) {
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Walks the active order through the table: each record reached with the key its bytes give.
Result<std::vector<Entry>> tableWalk(Table& t) {
  std::vector<Entry> out;
  NtxIndex& idx = t.index(t.order());
  std::string key;
  Status s = t.goTop();
  while (s && !t.eof()) {
    bool included = true;
    if (Status k = idx.currentKey(key, included); !k) return k;
    out.emplace_back(key, t.recNo());
    s = t.skip();
  }
  if (!s) return s;
  return out;
}

// Walks an order's entries through the index alone: each entry's own key.
Result<std::vector<Entry>> indexWalk(NtxIndex& idx) {
  std::vector<Entry> out;
  NtxIndex::Cursor c;
  auto r = idx.first(c);
  while (r && *r != 0) {
    out.emplace_back(c.key, *r);
    r = idx.next(c);
  }
  if (!r) return r.status();
  return out;
}

#define CHILD_CHECK(expr)                                            \
  do {                                                               \
    const ::vemba::Status s_ = (expr);                               \
    if (!s_) {                                                       \
      std::fprintf(stderr, "%s: %s\n", #expr, s_.message().c_str()); \
      return false;                                                  \
    }                                                                \
  } while (false)

#define CHILD_FAIL_IF(cond, ...)        \
  do {                                  \
    if (cond) {                         \
      std::fprintf(stderr, __VA_ARGS__); \
      std::fputc('\n', stderr);         \
      return false;                     \
    }                                   \
  } while (false)

pid_t spawn(const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(180);  // a process that hangs fails the test instead of stalling it
    const bool ok = work();
    std::fflush(stderr);
    ::_exit(ok ? 0 : 1);
  }
  return pid;
}

std::string twoDigits(int n) {
  char out[4];
  std::snprintf(out, sizeof out, "%02d", n % 100);
  return out;
}

// Appends weighings and weighs earlier ones out (their keys move in orders 1 and 3), and
// renames trucks (the key moves again in order 1).
bool writer(const TempFolder& dir, int p, int rounds) {
  Station st;
  CHILD_CHECK(st.open(dir));
  Table& t = *st.table;
  const int kTicket = *t.fieldIndex("TICKET"), kStat = *t.fieldIndex("STAT"),
            kTruck = *t.fieldIndex("TRUCK"), kDayin = *t.fieldIndex("DAYIN"),
            kTmin = *t.fieldIndex("TMIN"), kDayout = *t.fieldIndex("DAYOUT"),
            kTmout = *t.fieldIndex("TMOUT");
  const Date day = *Date::fromYmd(2026, 3, 2);
  auto truck = [&](char prefix, int i) {
    return std::string(1, prefix) + std::to_string(p) + "-" + std::to_string(i);
  };
  auto lockFound = [&](const std::string& key) -> Status {
    if (Status s = t.seek(key); !s) return s;
    if (!t.found()) return Status::error(StatusCode::NotFound, "no entry " + key);
    return untilGranted([&] { return t.lockRecord(); });
  };
  for (int i = 0; i < rounds; ++i) {
    CHILD_CHECK(untilGranted([&] { return t.append(); }));
    CHILD_CHECK(t.putText(kTicket, std::to_string(p) + std::to_string(10000 + i)));
    CHILD_CHECK(t.putText(kStat, "1"));
    CHILD_CHECK(t.putText(kTruck, truck('P', i)));
    CHILD_CHECK(t.putDate(kDayin, day.addDays(i % 4)));
    CHILD_CHECK(t.putText(kTmin, "10:" + twoDigits(p) + ":" + twoDigits(i)));
    CHILD_CHECK(t.commit());
    CHILD_CHECK(t.unlock());
    if (i % 2 == 1) {
      CHILD_CHECK(lockFound("1" + text::padRight(truck('P', i - 1), 10)));
      CHILD_CHECK(t.putText(kStat, "2"));
      CHILD_CHECK(t.putDate(kDayout, day.addDays(i % 5)));
      CHILD_CHECK(t.putText(kTmout, "11:" + twoDigits(p) + ":" + twoDigits(i)));
      CHILD_CHECK(t.unlock());
    }
    if (i % 6 == 5) {
      CHILD_CHECK(lockFound("2" + text::padRight(truck('P', i - 5), 10)));
      CHILD_CHECK(t.putText(kTruck, truck('Q', i - 5)));
      CHILD_CHECK(t.commit());
      CHILD_CHECK(t.unlock());
    }
  }
  return t.close().isOk();
}

// Walks the three orders in turn: under the file lock, compared with a scan of the file; else
// in weigh-in order while writers work, against the entries that existed before.
bool walker(const TempFolder& dir, int walks) {
  Station st;
  CHILD_CHECK(st.open(dir));
  Table& t = *st.table;
  const std::string path = dir.file("W.DBF");
  for (int w = 0; w < walks; ++w) {
    const int order = 1 + w % 3;
    CHILD_CHECK(t.setOrder(order));
    CHILD_CHECK(untilGranted([&] { return t.lockFile(); }));
    const std::vector<Entry> expected = sorted(scanFile(path, t, order));
    auto viaTable = tableWalk(t);
    CHILD_CHECK(viaTable.status());
    auto viaIndex = indexWalk(t.index(order));
    CHILD_CHECK(viaIndex.status());
    CHILD_CHECK(t.unlock());
    for (const auto* walk : {&*viaTable, &*viaIndex}) {
      const std::string fault = orderFault(*walk);
      CHILD_FAIL_IF(!fault.empty(), "order %d, walk %d: %s", order, w, fault.c_str());
      CHILD_FAIL_IF(sorted(*walk) != expected,
                    "order %d, walk %d: %zu entries, the file has %zu records", order, w,
                    walk->size(), expected.size());
    }

    // Weigh-in order while writers work: those keys never change once written, so every
    // entry the file lock showed must be met again, in order.
    CHILD_CHECK(t.setOrder(2));
    CHILD_CHECK(untilGranted([&] { return t.lockFile(); }));
    const std::vector<Entry> before = sorted(scanFile(path, t, 2));
    CHILD_CHECK(t.unlock());
    auto during = tableWalk(t);
    CHILD_CHECK(during.status());
    const std::string fault = orderFault(*during);
    CHILD_FAIL_IF(!fault.empty(), "walk %d while writing: %s", w, fault.c_str());
    const std::vector<Entry> met = sorted(*during);
    CHILD_FAIL_IF(!std::includes(met.begin(), met.end(), before.begin(), before.end()),
                  "walk %d while writing missed an entry (%zu met, %zu before)", w, met.size(),
                  before.size());
  }
  return t.close().isOk();
}

TEST(ReadWritePath, WalksMatchTheFileWhileWritersAppendAndMoveKeys) {
  TempFolder dir;
  {
    PosixFileSystem fs;
    TestKeyCompiler keys;
    VEMBA_ASSERT_OK(Table::create(fs, dir.file("W.DBF"), weighingFields(), testClock()));
    auto t = openTable(fs, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
    // Enough records for trees of two levels before the writers start.
    for (int r = 0; r < 400; ++r) {
      appendRecord(*t, {{"TICKET", std::to_string(900000 + r)},
                        {"STAT", r % 3 == 0 ? "1" : "2"},
                        {"TRUCK", "B-" + std::to_string(r * 37 % 400)},
                        {"DAYIN", "2026030" + std::to_string(1 + r % 2)},
                        {"TMIN", "09:" + twoDigits(r / 60) + ":" + twoDigits(r % 60)}});
    }
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(t->createIndex(indexFile(dir, k), kKeys[k - 1], keys));
  }
  std::vector<pid_t> children;
  for (int p = 0; p < 3; ++p) children.push_back(spawn([&, p] { return writer(dir, p, 60); }));
  for (int w = 0; w < 2; ++w) children.push_back(spawn([&] { return walker(dir, 9); }));
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process failed";
  }

  // Afterwards, one more station finds every order whole.
  Station st;
  VEMBA_ASSERT_OK(st.open(dir));
  Table& t = *st.table;
  EXPECT_EQ(*t.recCount(), 400u + 3 * 60);
  for (int order = 1; order <= 3; ++order) {
    VEMBA_ASSERT_OK(t.setOrder(order));
    auto walk = tableWalk(t);
    ASSERT_TRUE(walk.isOk()) << walk.status().message();
    EXPECT_EQ(orderFault(*walk), "");
    EXPECT_EQ(sorted(*walk), sorted(scanFile(dir.file("W.DBF"), t, order))) << "order " << order;
  }
}

// Two stations in one process (two opens conflict as two stations do), both through calls.
struct TwoStations {
  TempFolder dir;
  Station a, b;
  int truck = 0;

  // Trucks T010, T020, … T400 (40 records, one leaf page of the TRUCK order).
  void SetUp() {
    PosixFileSystem fs;
    TestKeyCompiler keys;
    VEMBA_ASSERT_OK(Table::create(fs, dir.file("W.DBF"), weighingFields(), testClock()));
    auto t = openTable(fs, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
    for (int r = 1; r <= 40; ++r) {
      char name[8];
      std::snprintf(name, sizeof name, "T%03d", r * 10);
      appendRecord(*t, {{"TRUCK", name}});
    }
    for (int k = 1; k <= 3; ++k) ASSERT_TRUE(t->createIndex(indexFile(dir, k), kKeys[k - 1], keys));
    t.reset();
    VEMBA_ASSERT_OK(a.open(dir));
    VEMBA_ASSERT_OK(b.open(dir));
    truck = *a.table->fieldIndex("TRUCK");
  }

  // Station b renames the truck `from` to `to`, moving its entry in the STAT+TRUCK order.
  void rename(const std::string& from, const std::string& to) {
    Table& t = *b.table;
    VEMBA_ASSERT_OK(t.seek(" " + from));
    ASSERT_TRUE(t.found()) << from;
    VEMBA_ASSERT_OK(t.lockRecord());
    VEMBA_ASSERT_OK(t.putText(truck, to));
    VEMBA_ASSERT_OK(t.unlock());
  }
};

TEST(ReadWritePath, AStepAfterAPauseSeesWhatAnotherStationChanged) {
  TwoStations s;
  s.SetUp();
  Table& a = *s.a.table;
  VEMBA_ASSERT_OK(a.seek(" T100"));
  ASSERT_TRUE(a.found());
  EXPECT_EQ(fieldText(a, "TRUCK"), "T100      ");
  VEMBA_ASSERT_OK(a.skip());  // a walk forward: the records after come along in one read
  EXPECT_EQ(fieldText(a, "TRUCK"), "T110      ");
  // While station a stands still longer than what it read ahead may serve it, the next two
  // trucks leave for the end of the order and the one after them is renamed in place.
  s.rename("T120", "T999");
  s.rename("T130", "T998");
  s.rename("T140", "T141");
  std::this_thread::sleep_for(kReadAheadLife + std::chrono::milliseconds(50));
  VEMBA_ASSERT_OK(a.skip());
  EXPECT_EQ(fieldText(a, "TRUCK"), "T141      ");
}

TEST(ReadWritePath, AWalkThroughTheIndexFollowsThisStationsOwnChanges) {
  TwoStations s;
  s.SetUp();
  Table& a = *s.a.table;
  NtxIndex& idx = a.index(1);
  NtxIndex::Cursor c;
  auto r = idx.seek(c, " T200");
  ASSERT_TRUE(r.isOk()) << r.status().message();
  ASSERT_EQ(*r, 20u);
  // Station a itself puts two entries before the cursor, in its leaf: the cursor's place in
  // the page moves, and the next entry is still T210.
  for (const char* truck : {"T001", "T002"}) {
    const std::string k = " " + text::padRight(truck, 10);
    VEMBA_ASSERT_OK(idx.update(nullptr, &k, 41));
  }
  r = idx.next(c);
  ASSERT_TRUE(r.isOk());
  EXPECT_EQ(c.key, " " + text::padRight("T210", 10));
  EXPECT_EQ(*r, 21u);
}

}  // namespace
}  // namespace vemba::storage
