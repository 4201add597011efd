// The weighing screen on a yard of realistic size: opening the buy-in screen (tables and their
// indexes opened, the latest ticket displayed with its balance line and seal check), the plate
// prompt's lookup of an open ticket, and a whole weigh-out save (record and seal written in one
// commit, the posting to the merchant's day, the display after it).
//
// VEMBA_BENCH_RECORDS sets the number of buy-in tickets (default 1,000,000); the yard is written
// once to /tmp/vemba-weighing-bench-<size>/ and reused by later runs (each run adds the open
// tickets it weighs out).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "yard/CodePicker.h"
#include "platform/Clock.h"
#include "storage/Counters.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "support/TestClock.h"
#include "weighing/TicketPrinter.h"
#include "weighing/TruckLookup.h"
#include "weighing/WeighingScreen.h"
#include "yard/RecordSeal.h"
#include "support/TestServices.h"
#include "yard/TableCatalog.h"

namespace vemba::weighing {
namespace {

namespace fsys = std::filesystem;

// The clock that dates the headers of the tables the benchmark makes and changes.
const platform::Clock& kClock = vemba::testing::testClock();

std::uint32_t g_records = 1000000;
fsys::path g_root;
constexpr int kOpenTickets = 2000;  // still on the yard at the end of the table
constexpr int kPerDay = 550;

Date today() { return *Date::fromYmd(2026, 3, 2); }

std::string sixDigits(std::uint32_t n) {
  char out[8];
  std::snprintf(out, sizeof out, "%06u", n % 1000000);
  return out;
}

void put(storage::Table& t, const char* name, const std::string& v) {
  (void)t.putText(*t.fieldIndex(name), v);
}
void put(storage::Table& t, const char* name, double v) {
  (void)t.putNumber(*t.fieldIndex(name), v);
}
void put(storage::Table& t, const char* name, Date v) { (void)t.putDate(*t.fieldIndex(name), v); }

void seal(storage::Table& t, std::mt19937& rng) {
  auto fields = yard::readSealedFields(t);
  const yard::Seal s =
      yard::makeSeal(yard::sealChecksum(*fields), static_cast<std::uint16_t>(rng()), 3600);
  put(t, "DATA1", static_cast<double>(s.data1));
  put(t, "DATA2", static_cast<double>(s.data2));
  put(t, "DATA3", static_cast<double>(s.data3));
}

// The yard: every table of the catalog, fifty merchants, a farmer and a product, and Wdata1
// with g_records tickets in the order the yard weighs them.
void prepareYard() {
  g_root = fsys::path("/tmp") / ("vemba-weighing-bench-" + std::to_string(g_records));
  if (fsys::exists(g_root / "ready")) return;
  fsys::remove_all(g_root);
  const fsys::path tables = g_root / "tables", data = g_root / "data";
  fsys::create_directories(tables);
  fsys::create_directories(data);
  storage::PosixFileSystem fs;
  for (const auto& def : yard::allTables()) {
    if (def.name == "consec") continue;
    const auto folder = def.folder == yard::Folder::Tables ? tables : data;
    (void)storage::Table::create(fs, (folder / (def.name + ".DBF")).string(), def.fields, kClock);
  }
  (void)storage::createCounterTable(fs, tables.string(), kClock, 9, 1);
  {
    auto company = storage::Table::open(fs, (tables / "Company.DBF").string(), {.clock = kClock});
    for (int m = 1; m <= 50; ++m) {
      (void)(*company)->append();
      put(**company, "CODE", "M" + std::to_string(100 + m));
      put(**company, "NAME", "Merchant " + std::to_string(m));
      put(**company, "CREDIT", -1.0);
    }
    (void)(*company)->close();
  }
  std::mt19937 rng(7);
  auto t = storage::Table::open(fs, (data / "Wdata1.DBF").string(),
                                {.clock = kClock, .exclusive = true});
  const Date first = today().addDays(-static_cast<std::int64_t>(g_records / kPerDay) - 1);
  for (std::uint32_t i = 0; i < g_records; ++i) {
    storage::Table& w = **t;
    (void)w.append();
    const bool open = i + kOpenTickets >= g_records;
    const Date day = first.addDays(i / kPerDay);
    const int second = 6 * 3600 + static_cast<int>(i % kPerDay) * 60;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", second / 3600, second / 60 % 60, 0);
    put(w, "STAT", std::string(open ? "1" : "2"));
    put(w, "TICKET", sixDigits(i + 1));
    put(w, "TRUCK", (open ? "OPEN-" : "P-") + std::to_string(open ? i : rng() % 20000));
    put(w, "COMPANY", "M" + std::to_string(101 + rng() % 50));
    put(w, "FARMER", std::string("F01"));
    put(w, "FMNAME", std::string("Somchai"));
    put(w, "PRODUCT", std::string("P01"));
    put(w, "DAYIN", day);
    put(w, "TMIN", std::string(time));
    put(w, "WIN", static_cast<double>(10000 + rng() % 20000));
    if (!open) {
      put(w, "DAYOUT", day);
      put(w, "TMOUT", std::string(time));
      put(w, "WOUT", static_cast<double>(3000 + rng() % 5000));
      put(w, "PRICE", 4500.0);
    }
    put(w, "STAFF", std::string("U1"));
    seal(w, rng);
  }
  (void)(*t)->close();
  (void)storage::CONSEC;  // the counter starts at 1; ticket numbers need not match for speed
  std::FILE* ready = std::fopen((g_root / "ready").c_str(), "w");
  if (ready != nullptr) std::fclose(ready);
}

// Accepts every code as typed (the codes exist).
class AcceptAll final : public yard::CodePicker {
 public:
  bool POPCODE(int, std::string&, std::string_view, const std::function<void()>& = {}) override {
    return true;
  }
};

class NoScale final : public WeightSource {
 public:
  std::optional<long long> READW(int) override { return std::nullopt; }
};

// One buy-in screen over the bench yard, as a station has it.
struct Station {
  Station()
      : session(1, test.services),
        screen(1, ScreenParts{session, picker, printer, scale, {}, {}}) {
    test.session.CTRUSTEE = std::string(30, '6');
    test.session.CUSER = "U1";
  }
  static app::Configuration configure() {
    app::Configuration c{app::Settings{}, app::ConfigFile(g_root / "VEMBA.INI"),
                         platform::PathResolver(g_root, g_root)};
    c.settings = app::readSettings(c.file, today());
    c.settings.CDRV1 = (g_root / "tables").string() + "/";
    c.settings.CDRV2 = (g_root / "data").string() + "/";
    return c;
  }
  storage::PosixFileSystem fs;
  RecordingMessages messages;
  platform::FixedClock clock{DateTime{today(), 10 * 3600}};
  app::Configuration config = configure();
  app::Settings& settings = config.settings;
  vemba::testing::TestServices test{config, clock, &messages};
  AcceptAll picker;
  NoTicketPrinter printer;
  NoScale scale;
  WeighingSession session;
  WeighingScreen screen;
};

void BM_OpenScreen(benchmark::State& state) {
  for (auto _ : state) {
    Station s;
    if (!s.screen.open()) state.SkipWithError("the screen did not open");
    benchmark::DoNotOptimize(s.session.values().cTicket);
    s.screen.close();
  }
}

void BM_PlateLookup(benchmark::State& state) {
  Station s;
  if (!s.screen.open()) state.SkipWithError("the screen did not open");
  std::mt19937 rng(11);
  for (auto _ : state) {
    const std::uint32_t i = g_records - 1 - rng() % kOpenTickets;
    const int answer = lookupTruck(s.session.context(), "OPEN-" + std::to_string(i));
    benchmark::DoNotOptimize(answer);
  }
}

void BM_WeighOutSave(benchmark::State& state) {
  Station s;
  if (!s.screen.open()) state.SkipWithError("the screen did not open");
  WorkingValues& v = s.session.values();
  storage::Table& w = s.session.wdata();
  // Open tickets of this run, weighed in now, one for each iteration.
  const std::string run = std::to_string(::getpid());
  const auto count = static_cast<int>(state.max_iterations);
  std::mt19937 rng(5);
  for (int i = 0; i < count; ++i) {
    v.cStep = Step::WeighIn;
    v.cTruck = "RUN" + run + "-" + std::to_string(i);
    v.cCompany = "M" + std::to_string(101 + rng() % 50);
    v.cFarmer = "F01";
    v.cDayin = today();
    v.cTmin = "09:00:00";
    v.cWin = 20000;
    v.cPrice = 4500;
    if (!s.screen.records().PROCSAVE()) state.SkipWithError("a weigh-in failed");
  }
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (lookupTruck(s.session.context(), "RUN" + run + "-" + std::to_string(i++)) != kTruckOpen) {
      state.SkipWithError("no open ticket");
      break;
    }
    v.cPos = static_cast<long>(w.recNo());
    s.screen.records().notePosition(0);
    s.screen.records().PROCDISP();
    v.cStep = Step::WeighOut;
    v.cDayOut = today();
    v.cTmOut = "10:00:00";
    v.cWout = 7000;
    state.ResumeTiming();
    if (!s.screen.records().PROCSAVE()) state.SkipWithError("the weigh-out failed");
  }
}

}  // namespace
}  // namespace vemba::weighing

int main(int argc, char** argv) {
  using namespace vemba::weighing;
  if (const char* n = std::getenv("VEMBA_BENCH_RECORDS")) {
    g_records = static_cast<std::uint32_t>(std::atol(n));
  }
  prepareYard();
  {
    Station warm;  // builds the missing indexes once, outside the figures
    (void)warm.screen.open();
    warm.screen.close();
  }
  benchmark::RegisterBenchmark("OpenScreen", BM_OpenScreen)
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("PlateLookup", BM_PlateLookup)
      ->Iterations(20000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("WeighOutSave", BM_WeighOutSave)
      ->Iterations(200)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
