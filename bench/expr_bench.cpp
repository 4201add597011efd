// How fast a compiled expression is evaluated against a record: the index key of completed
// weighings, evaluated once per record when an index is built or kept up to date.

#include <benchmark/benchmark.h>

#include "expr/Expression.h"
#include "expr/MemoryTables.h"

namespace {

using namespace vemba;
using namespace vemba::expr;

// This is a single-record table. The text fields carry their widths; the date and number fields do
// not.
struct WeighingRecord {
  MemoryTables data;
  WeighingRecord() {
    const TableId wdata = data.addTable("wdata", {{"STAT", Kind::Text, 1},
                                                  {"TICKET", Kind::Text, 6},
                                                  {"TRUCK", Kind::Text, 20},
                                                  {"DAYIN", Kind::Date},
                                                  {"TMIN", Kind::Text, 8},
                                                  {"WIN", Kind::Number},
                                                  {"DAYOUT", Kind::Date},
                                                  {"TMOUT", Kind::Text, 8},
                                                  {"WOUT", Kind::Number}});
    const Date day = *Date::fromYmd(2009, 7, 3);
    data.append(wdata,
                {Value::ofText("2"), Value::ofText("000123"), Value::ofText("80-1234             "),
                 Value::ofDate(day), Value::ofText("08:15:30"), Value::ofNumber(25000),
                 Value::ofDate(day), Value::ofText("09:02:11"), Value::ofNumber(10000)});
  }
};

// The expression is compiled once, outside the loop, so only evaluation is timed. A compile
// failure skips the case. DoNotOptimize keeps the result alive.
void evaluate(benchmark::State& state, const char* text) {
  WeighingRecord record;
  const FunctionRegistry functions = standardFunctions();
  const Environment env{&record.data, {}, &functions, nullptr};
  auto compiled = Expression::compile(text, env);
  if (!compiled) {
    state.SkipWithError(compiled.status().message().c_str());
    return;
  }
  Value out;
  for (auto _ : state) {
    if (!compiled->evaluate(out).isOk()) state.SkipWithError("evaluation failed");
    benchmark::DoNotOptimize(out);
  }
  // Each iteration counts as one record evaluated.
  state.SetItemsProcessed(state.iterations());
}

void BM_CompletedWeighingKey(benchmark::State& state) {
  // For the record above this gives "2" + "20090703" + "09:02:11", that is "22009070309:02:11".
  evaluate(state, "stat+dtos(dayout)+tmout");
}
BENCHMARK(BM_CompletedWeighingKey);

void BM_NetWeightFormula(benchmark::State& state) {
  // STAT is "2", so the result is abs(25000 - 10000) = 15000.
  evaluate(state, "iif(stat = \"2\", abs(win - wout), 0)");
}
BENCHMARK(BM_NetWeightFormula);

// Here compilation is timed on each iteration instead, against the same environment.
void BM_CompileKey(benchmark::State& state) {
  WeighingRecord record;
  const FunctionRegistry functions = standardFunctions();
  const Environment env{&record.data, {}, &functions, nullptr};
  for (auto _ : state) {
    auto compiled = Expression::compile("stat+dtos(dayout)+tmout", env);
    benchmark::DoNotOptimize(compiled);
  }
}
BENCHMARK(BM_CompileKey);

}  // namespace

BENCHMARK_MAIN();
