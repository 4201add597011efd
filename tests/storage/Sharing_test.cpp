// Several processes on one shared table with three indexes, and a writer killed in the middle
// of its appends.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "StorageTest.h"
#include "base/RecordingMessages.h"
#include "storage/Counters.h"
#include "storage/SharedAccess.h"
#include "storage/Verify.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

const char* const kKeys[] = {"STAT+TRUCK", "DTOS(DAYIN)+TMIN+TICKET", "STAT+DTOS(DAYOUT)+TMOUT"};
const char* const kIndexes[] = {"W1", "W2", "W3"};

void makeWeighingTable(const TempFolder& dir) {
  PosixFileSystem fs;
  TestKeyCompiler keys;
  VEMBA_ASSERT_OK(Table::create(fs, dir.file("W.DBF"), weighingFields(), testClock()));
  auto t = openTable(fs, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(t->createIndex(dir.file(std::string(kIndexes[i]) + ".NTX"), kKeys[i], keys).isOk());
  }
}

// Opens the table with all three orders (the first active), as a weighing screen does.
Table* openWeighing(SharedAccess& access, Workspace& ws, KeyCompiler& keys, const TempFolder& dir) {
  if (!access.OPEN(dir.path().string(), "W", kKeys[0], false, "W", kIndexes[0])) return nullptr;
  Table* t = ws.selected();
  for (int i = 1; i < 3; ++i) {
    if (!t->openIndex(dir.file(std::string(kIndexes[i]) + ".NTX"), keys)) return nullptr;
  }
  return t;
}

std::string sixDigits(int n) {
  char out[8];
  std::snprintf(out, sizeof out, "%06d", n);
  return out;
}

// Runs `work` in a child process; its result is the child's exit code.
pid_t spawn(const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool ok = work();
    std::fflush(stderr);
    ::_exit(ok ? 0 : 1);
  }
  return pid;
}

#define CHILD_CHECK(expr)                                            \
  do {                                                               \
    const ::vemba::Status s_ = (expr);                               \
    if (!s_) {                                                       \
      std::fprintf(stderr, "%s: %s\n", #expr, s_.message().c_str()); \
      return false;                                                  \
    }                                                                \
  } while (false)

// Runs each sharing test twice: through shared mappings as on a local disk, and with every page
// and record going through read and write calls and every index header read under the lock,
// as on a network share (forced through VEMBA_FILE_VIEWS, which every process forked here and
// every file system made without options follow).
class Sharing : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam()) ::setenv("VEMBA_FILE_VIEWS", "off", 1);
  }
  void TearDown() override { ::unsetenv("VEMBA_FILE_VIEWS"); }
};

INSTANTIATE_TEST_SUITE_P(Paths, Sharing, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "Mapped" : "ReadWriteCalls");
});

TEST_P(Sharing, ProcessesAppendAndUpdateOneTableWithThreeIndexes) {
  TempFolder dir;
  makeWeighingTable(dir);
  PosixFileSystem fs;
  VEMBA_ASSERT_OK(createCounterTable(fs, dir.path().string(), testClock()));
  constexpr int kProcesses = 4;
  constexpr int kAppends = 40;

  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    children.push_back(spawn([&, p] {
      PosixFileSystem fs;
      Workspace ws;
      RecordingMessages messages;
      TestKeyCompiler keys(&ws);
      SharedAccess access(ws, messages, fs, keys, {.clock = testClock()});
      Table* t = openWeighing(access, ws, keys, dir);
      if (t == nullptr) {
        std::fprintf(stderr, "open: %s\n", access.lastFailure().message().c_str());
        return false;
      }
      const int kTicket = *t->fieldIndex("TICKET"), kStat = *t->fieldIndex("STAT"),
                kTruck = *t->fieldIndex("TRUCK"), kDayin = *t->fieldIndex("DAYIN"),
                kTmin = *t->fieldIndex("TMIN"), kDayout = *t->fieldIndex("DAYOUT"),
                kTmout = *t->fieldIndex("TMOUT");
      const Date day = *Date::fromYmd(2026, 3, 2);
      for (int i = 0; i < kAppends; ++i) {
        const std::string ticket =
            CONSEC(fs, messages, dir.path().string(), "W", 1, {.clock = testClock()});
        const std::string truck = "P" + std::to_string(p) + "-" + std::to_string(i);
        if (!access.ADD_REC(0)) return false;
        CHILD_CHECK(t->putText(kTicket, ticket));
        CHILD_CHECK(t->putText(kStat, "1"));
        CHILD_CHECK(t->putText(kTruck, truck));
        CHILD_CHECK(t->putDate(kDayin, day.addDays(i % 3)));
        CHILD_CHECK(t->putText(kTmin, "10:00:" + sixDigits(i).substr(4)));
        CHILD_CHECK(t->commit());
        CHILD_CHECK(t->unlock());
        if (i % 2 == 1) {
          // Weigh out an earlier truck of this process: its keys move in two indexes.
          CHILD_CHECK(t->seek(
              "1" + text::padRight("P" + std::to_string(p) + "-" + std::to_string(i - 1), 10)));
          if (!t->found()) {
            std::fprintf(stderr, "truck %d-%d not found\n", p, i - 1);
            return false;
          }
          if (!access.REC_LOCK(0)) return false;
          CHILD_CHECK(t->putText(kStat, "2"));
          CHILD_CHECK(t->putDate(kDayout, day.addDays(i % 5)));
          CHILD_CHECK(t->putText(kTmout, "11:00:" + sixDigits(i).substr(4)));
          CHILD_CHECK(t->commit());
          CHILD_CHECK(t->unlock());
        }
      }
      if (!messages.shown().empty()) return false;
      return ws.closeAll().isOk();
    }));
  }
  // A reader walks the weigh-in order meanwhile: whatever the writers change, every walk is
  // in key order (those fields never change once written) and ends without an error. Each
  // walk holds every record a seek found just before it, once, under the key its record holds
  // on disk: a skipped or repeated record fails it.
  const pid_t reader = spawn([&] {
    PosixFileSystem fs;
    Workspace ws;
    RecordingMessages messages;
    TestKeyCompiler keys(&ws);
    SharedAccess access(ws, messages, fs, keys, {.clock = testClock()});
    Table* t = openWeighing(access, ws, keys, dir);
    if (t == nullptr || !t->setOrder(2)) return false;
    const int kDayin = *t->fieldIndex("DAYIN");
    // The record's key in this order, from its bytes on disk.
    auto keyOf = [&]() -> std::string {
      auto day = t->date(kDayin);
      return (day ? day->toYmd() : "?") + fieldText(*t, "TMIN") + fieldText(*t, "TICKET");
    };
    for (int walk = 0; walk < 25; ++walk) {
      // The physical records with a ticket, and of those the ones a seek finds in the index.
      std::set<std::pair<std::string, std::uint32_t>> found;
      auto count = t->recCount();
      CHILD_CHECK(count.status());
      for (std::uint32_t r = 1; r <= *count; ++r) {
        CHILD_CHECK(t->goTo(r));
        if (fieldText(*t, "TICKET") == "      ") continue;
        const std::string key = keyOf();
        CHILD_CHECK(t->seek(key));
        if (t->found() && t->recNo() == r) found.insert({key, r});
      }
      std::set<std::uint32_t> seen;
      std::string previous;
      Status s = t->goTop();
      while (s && !t->eof()) {
        std::string key = keyOf();
        if (key < previous) {
          std::fprintf(stderr, "walk out of order: %s after %s\n", key.c_str(), previous.c_str());
          return false;
        }
        if (!seen.insert(t->recNo()).second) {
          std::fprintf(stderr, "record %u walked twice\n", t->recNo());
          return false;
        }
        found.erase({key, t->recNo()});
        previous = std::move(key);
        s = t->skip();
      }
      CHILD_CHECK(s);
      if (!found.empty()) {
        std::fprintf(stderr, "walk %d skipped record %u (%s)\n", walk, found.begin()->second,
                     found.begin()->first.c_str());
        return false;
      }
    }
    return true;
  });
  children.push_back(reader);
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a process failed";
  }

  Workspace ws;
  RecordingMessages messages;
  TestKeyCompiler keys(&ws);
  SharedAccess access(ws, messages, fs, keys, {.clock = testClock()});
  Table* t = openWeighing(access, ws, keys, dir);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(*t->recCount(), static_cast<std::uint32_t>(kProcesses * kAppends));
  std::set<std::string> tickets;
  int weighedOut = 0;
  for (std::uint32_t r = 1; r <= *t->recCount(); ++r) {
    VEMBA_ASSERT_OK(t->goTo(r));
    EXPECT_TRUE(tickets.insert(fieldText(*t, "TICKET")).second) << "ticket issued twice";
    weighedOut += fieldText(*t, "STAT") == "2";
  }
  EXPECT_EQ(*tickets.begin(), "000001");
  EXPECT_EQ(*tickets.rbegin(), sixDigits(kProcesses * kAppends));
  EXPECT_EQ(weighedOut, kProcesses * kAppends / 2);
  EXPECT_EQ(CONSEC(fs, messages, dir.path().string(), "R", 1, {.clock = testClock()}),
            sixDigits(kProcesses * kAppends + 1));
  auto report = verifyTable(*t);
  ASSERT_TRUE(report.isOk()) << report.status().message();
  for (const auto& p : report->problems) ADD_FAILURE() << p.file << ": " << p.what;
}

TEST_P(Sharing, AWriterKilledMidAppendLeavesEveryCommittedRecord) {
  TempFolder dir;
  makeWeighingTable(dir);
  const pid_t child = spawn([&] {
    PosixFileSystem fs;
    Workspace ws;
    RecordingMessages messages;
    TestKeyCompiler keys(&ws);
    SharedAccess access(ws, messages, fs, keys, {.clock = testClock()});
    Table* t = openWeighing(access, ws, keys, dir);
    if (t == nullptr) return false;
    for (int i = 1;; ++i) {
      if (!access.ADD_REC(0)) return false;
      CHILD_CHECK(t->putText(0, sixDigits(i)));
      CHILD_CHECK(t->putText(*t->fieldIndex("TRUCK"), "K" + std::to_string(i * 7919 % 1000)));
      CHILD_CHECK(t->putText(*t->fieldIndex("STAT"), "1"));
      CHILD_CHECK(t->unlock());
    }
  });
  PosixFileSystem fs;
  {
    auto watcher = openTable(fs, dir.file("W.DBF"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (*watcher->recCount() < 400 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  Workspace ws;
  RecordingMessages messages;
  TestKeyCompiler keys(&ws);
  SharedAccess access(ws, messages, fs, keys, {.clock = testClock()});
  Table* t = openWeighing(access, ws, keys, dir);
  ASSERT_NE(t, nullptr) << access.lastFailure().message();
  const std::uint32_t count = *t->recCount();
  ASSERT_GE(count, 400u);
  // Every record but the one being filled in when the writer died holds what was written.
  for (std::uint32_t r = 1; r < count; ++r) {
    VEMBA_ASSERT_OK(t->goTo(r));
    ASSERT_EQ(fieldText(*t, "TICKET"), sixDigits(static_cast<int>(r)));
  }
  VEMBA_ASSERT_OK(t->goTo(count));
  const std::string last = fieldText(*t, "TICKET");
  EXPECT_TRUE(last == sixDigits(static_cast<int>(count)) || last == "      ") << last;

  // The verify tells which indexes need a rebuild (at most those the last record touched);
  // after rebuilding them everything agrees.
  auto report = verifyTable(*t);
  ASSERT_TRUE(report.isOk());
  EXPECT_FALSE(report->tableDamaged);
  ASSERT_TRUE(ws.closeAll());
  if (!report->indexesToRebuild.empty()) {
    auto exclusive = openTable(fs, dir.file("W.DBF"), {.clock = testClock(), .exclusive = true});
    for (int i = 0; i < 3; ++i)
      ASSERT_TRUE(exclusive->openIndex(dir.file(std::string(kIndexes[i]) + ".NTX"), keys));
    VEMBA_ASSERT_OK(exclusive->reindex());
  }
  t = openWeighing(access, ws, keys, dir);
  ASSERT_NE(t, nullptr);
  report = verifyTable(*t);
  ASSERT_TRUE(report.isOk());
  for (const auto& p : report->problems) ADD_FAILURE() << p.file << ": " << p.what;
}

}  // namespace
}  // namespace vemba::storage
