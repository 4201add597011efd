// The demo yard's history as `vembactl init --demo` makes it: each iteration makes a new yard
// with the demonstration codes (not timed) and then its 60 days of history up to yesterday,
// saved through the screens and closed (timed). The yards are made under /tmp and removed.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "demo/DemoHistory.h"
#include "platform/Clock.h"
#include "yard/YardInit.h"

namespace {

namespace fs = std::filesystem;
using namespace vemba;

void History(benchmark::State& state) {
  const platform::FixedClock clock(DateTime{*Date::fromYmd(2026, 3, 2), 6 * 3600});
  int weighings = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string pattern = (fs::temp_directory_path() / "vemba-demo-bench-XXXXXX").string();
    const fs::path root = ::mkdtemp(pattern.data());
    yard::InitOptions init;
    init.password = "1234";
    init.demo = true;
    auto made = yard::initYard(root / "yard", init, clock);
    if (!made) state.SkipWithError(made.status().message().c_str());
    demo::HistoryOptions options;
    if (made) options.configFile = made->configFile;
    state.ResumeTiming();
    auto history =
        made ? demo::makeHistory(options, clock) : Result<demo::HistorySummary>(made.status());
    state.PauseTiming();
    if (history) {
      weighings = history->weighings;
    } else {
      state.SkipWithError(history.status().message().c_str());
    }
    fs::remove_all(root);
    state.ResumeTiming();
  }
  state.counters["weighings"] = weighings;
}
BENCHMARK(History)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
