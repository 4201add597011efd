// The period calculation over a large yard: 1,000 merchants, each with a balance brought
// forward, and weighing tables holding 1,000,000 completed weighings at 550 a day (about five
// years, the last 60 days the range calculated). The yard is written once to
// /tmp/vemba-close-bench-<weighings>/ and reused by later runs; VEMBA_BENCH_WEIGHINGS makes it
// smaller for a quick run.
//
// CalcFirst: the first calculation of the range (the ledger holds only the brought-forward
//            rows: 61,000 rows are added);
// CalcAgain: the same range calculated again (every row is found and rewritten).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/Configuration.h"
#include "base/Messages.h"
#include "base/RecordingMessages.h"
#include "close/CalcLoop.h"
#include "platform/Clock.h"
#include "storage/Counters.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "support/TestClock.h"
#include "yard/ExprKeyCompiler.h"
#include "support/TestServices.h"
#include "yard/TableCatalog.h"

namespace {

namespace fs = std::filesystem;
using namespace vemba;

// The clock that dates the headers of the tables the benchmark makes and changes.
const platform::Clock& kClock = vemba::testing::testClock();

// The merchant codes run from M0000 to M0999; each merchant gets one Company row and one
// brought-forward ledger row.
constexpr int kMerchants = 1000;
// The weighings are spread over whole days. The day count is the total divided by 550, rounded up:
// 1,000,000 gives (1,000,000 + 549) / 550 = 1819 days.
constexpr int kPerDay = 550;
// The calculated range ends on the last weighing day and spans 60 days, counting both ends.
constexpr int kRangeDays = 60;

// Without the variable the yard holds 1,000,000 weighings; text that atol cannot read counts as 0.
long weighings() {
  const char* env = std::getenv("VEMBA_BENCH_WEIGHINGS");
  return env != nullptr ? std::atol(env) : 1000000;
}

// The number is zero-padded to four digits, so 7 gives "M0007".
std::string code(int m) {
  char buf[12];
  std::snprintf(buf, sizeof buf, "M%04d", m);
  return buf;
}

// root holds the ready marker and the saved ledger; first..last is the range the calculation is
// given.
struct Yard {
  fs::path root, tables, data, work;
  Date first, last;
};

// The field name must exist in the table's layout, because the index it returns is dereferenced
// directly; the put's status is discarded.
void put(storage::Table& t, const char* field, const std::string& v) {
  (void)t.putText(*t.fieldIndex(field), v);
}
void put(storage::Table& t, const char* field, double v) { (void)t.putNumber(*t.fieldIndex(field), v); }
void put(storage::Table& t, const char* field, Date v) { (void)t.putDate(*t.fieldIndex(field), v); }

// Writes the yard when it is not there yet; the ledger is saved beside it as it is before the
// first calculation.
Yard makeYard() {
  Yard y;
  // The folder name carries the weighing count, so yards of different sizes are kept apart and
  // reused separately.
  y.root = fs::temp_directory_path() / ("vemba-close-bench-" + std::to_string(weighings()));
  y.tables = y.root / "tables";
  y.data = y.root / "data";
  y.work = y.root / "work";
  const long total = weighings();
  const long days = (total + kPerDay - 1) / kPerDay;
  const Date start = *Date::fromYmd(2021, 1, 1);
  // The dates are worked out before the ready check, so a reused yard gets the same range. With
  // 1819 days, last is 2021-01-01 plus 1818 days, and first is 59 days before that.
  y.last = start.addDays(days - 1);
  y.first = y.last.addDays(-(kRangeDays - 1));
  // The marker is written only after everything else, so a build cut short is wiped and redone.
  if (fs::exists(y.root / "ready")) return y;

  fs::remove_all(y.root);
  fs::create_directories(y.tables);
  fs::create_directories(y.data);
  fs::create_directories(y.work);
  storage::PosixFileSystem files;
  for (const auto& def : yard::allTables()) {
    if (def.name == "consec") continue;
    const auto folder = def.folder == yard::Folder::Tables ? y.tables : y.data;
    (void)storage::Table::create(files, (folder / (def.name + ".DBF")).string(), def.fields,
                                 kClock);
  }
  {
    auto t = storage::Table::open(files, (y.tables / "Company.DBF").string(), {.clock = kClock});
    for (int m = 0; m < kMerchants; ++m) {
      (void)(*t)->append();
      put(**t, "CODE", code(m));
      put(**t, "LEVELC", std::string(m % 10 == 0 ? "F" : "-"));
      put(**t, "SERVAR", std::string(m % 4 == 0 ? "Y" : "N"));
      put(**t, "SERVICE", 0.25);
      // f[5] is the digit in the field name, so LEVEL3 gets 150000 and INT_R2 gets 0.10.
      for (const char* f : {"LEVEL1", "LEVEL2", "LEVEL3", "LEVEL4"}) put(**t, f, 50000.0 * (f[5] - '0'));
      for (const char* f : {"INT_R1", "INT_R2", "INT_R3", "INT_R4", "INT_R5"}) put(**t, f, 0.05 * (f[5] - '0'));
    }
    (void)(*t)->close();
  }
  {
    auto t = storage::Table::open(files, (y.data / "status.DBF").string(), {.clock = kClock});
    for (int m = 0; m < kMerchants; ++m) {
      (void)(*t)->append();
      // Every brought-forward row is dated on the range's first day. Merchants 0, 3, 6 and so on
      // start negative: m=3 gives -4000, m=4 gives 5000.
      put(**t, "DATE", y.first);
      put(**t, "CODE", code(m));
      put(**t, "M_BEG", (m % 3 == 0 ? -1.0 : 1.0) * 1000 * (m + 1));
      put(**t, "P_BEG", 100.0 * m);
    }
    (void)(*t)->close();
  }
  // The fixed seed makes every build write the same weighings.
  std::mt19937 rng(6);
  const char* const kinds[] = {"Wdata1", "Wdata2", "Wdata3"};
  for (int k = 0; k < 3; ++k) {
    auto t = storage::Table::open(files, (y.data / (std::string(kinds[k]) + ".DBF")).string(),
                                  {.clock = kClock});
    storage::Table& w = **t;
    // The splits are 70%, 20% and the rest, so the three tables always add up to the total
    // exactly: 700,000, 200,000 and 100,000 for a million.
    const long share = k == 0 ? total * 7 / 10 : k == 1 ? total * 2 / 10 : total - total * 9 / 10;
    for (long i = 0; i < share; ++i) {
      // Each table spreads its own share evenly over the whole period, so every table reaches the
      // last day.
      const Date day = start.addDays(static_cast<long>(i * days / share));
      char time[9];
      std::snprintf(time, sizeof time, "%02d:%02d:%02d", 6 + static_cast<int>(i % 12),
                    static_cast<int>(rng() % 60), static_cast<int>(rng() % 60));
      (void)w.append();
      // Every weighing is completed (STAT "2"); only Wdata3 gets a FARMER code.
      put(w, "STAT", std::string("2"));
      put(w, "COMPANY", code(static_cast<int>(rng() % kMerchants)));
      if (k == 2) put(w, "FARMER", code(static_cast<int>(rng() % kMerchants)));
      put(w, "DAYIN", day);
      put(w, "TMIN", std::string("05:00:00"));
      put(w, "DAYOUT", day);
      put(w, "TMOUT", std::string(time));
      put(w, "WIN", 5000.0 + static_cast<double>(rng() % 30000));
      put(w, "WOUT", 1000.0 + static_cast<double>(rng() % 3000));
      put(w, "PRICE", 10.0 * (300 + static_cast<double>(rng() % 600)));
      put(w, "MOVE", static_cast<double>(rng() % 300));
      put(w, "SCALE", 40.0);
    }
    yard::ExprKeyCompiler keys;
    // The third index of each transaction table is built once over all rows, after they are
    // appended.
    const yard::IndexDef& index = yard::transactionTable(k + 1).indexes[2];
    (void)w.createIndex((y.data / (index.file + ".NTX")).string(), index.key, keys);
    (void)w.close();
  }
  // This is the ledger as it stands before any calculation; restoreLedger copies it back.
  fs::copy_file(y.data / "status.DBF", y.root / "status.DBF.before");
  std::ofstream(y.root / "ready") << "ready\n";
  return y;
}

struct Run {
  Yard yard = makeYard();
  storage::PosixFileSystem files;
  RecordingMessages messages;
  // Members initialise in declaration order, so yard is made before the clock reads yard.last. The
  // clock stands at 10:00 on the last day.
  platform::FixedClock clock{DateTime{yard.last, 10 * 3600}};
  app::Settings settings;

  Run() {
    settings.CCUTTM = "24:00:00";
    settings.CSERVICE = 0.1;
    settings.CCSERIO = "0";
    settings.CCALCBSER = "1";
    settings.CLEVELC = "S";
    settings.CLEVEL1 = 100000, settings.CLEVEL2 = 200000, settings.CLEVEL3 = 500000,
    settings.CLEVEL4 = 1000000;
    settings.CINT_R1 = 0.1, settings.CINT_R2 = 0.2, settings.CINT_R3 = 0.3, settings.CINT_R4 = 0.4,
    settings.CINT_R5 = 0.5;
    settings.CAMTFIX = 2;
    settings.CDECCOR = "Y";
  }
  // The index is removed along with the ledger, since it was built over the file being replaced.
  void restoreLedger() {
    fs::copy_file(yard.root / "status.DBF.before", yard.data / "status.DBF",
                  fs::copy_options::overwrite_existing);
    fs::remove(yard.data / "status.NTX");
  }
  // A fresh configuration is built on every call. The CDRV paths point at the bench folders, each
  // with a trailing slash. The call returns true only for a Done outcome.
  bool calc() {
    // The run's settings over the bench yard's folders; [Date] Active goes to a file of its own.
    app::Configuration config{settings, app::ConfigFile(yard.root / "bench.ini"),
                              platform::PathResolver(yard.root, yard.root)};
    config.settings.CDRV1 = yard.tables.string() + "/";
    config.settings.CDRV2 = yard.data.string() + "/";
    config.settings.CDRV4 = yard.work.string() + "/";
    vemba::testing::TestServices test(config, clock, &messages);
    test.session.CUSER = "BENCH";
    close::NoProgress progress;
    return close::CALCLOOP(test.services, progress, yard.first, yard.last) ==
           close::CalcOutcome::Done;
  }
};

void CalcFirst(benchmark::State& state) {
  Run run;
  for (auto _ : state) {
    // Restoring is untimed, so each timed calculation starts from brought-forward rows only.
    state.PauseTiming();
    run.restoreLedger();
    state.ResumeTiming();
    if (!run.calc()) state.SkipWithError("the calculation failed");
  }
}
BENCHMARK(CalcFirst)->Unit(benchmark::kMillisecond)->Iterations(3);

// One untimed calculation fills the ledger first; each timed one then finds and rewrites rows that
// are already there.
void CalcAgain(benchmark::State& state) {
  Run run;
  run.restoreLedger();
  if (!run.calc()) state.SkipWithError("the calculation failed");
  for (auto _ : state) {
    if (!run.calc()) state.SkipWithError("the calculation failed");
  }
}
BENCHMARK(CalcAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
