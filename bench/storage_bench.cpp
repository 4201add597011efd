// The table engine on a weighing table of realistic records (370 bytes each): building the
// three indexes of a weighing table, random exact seeks, a walk in weigh-in order, and appends
// in shared mode with record locks and all three indexes kept up to date. The `Net…` cases run
// the same operations as a station on a network share: through a file layer that counts the
// calls and makes each one last a round trip.
//
// VEMBA_BENCH_RECORDS sets the table's size (default 1,000,000); the table is written once to
// /tmp/vemba-storage-bench-<size>/ and reused by later runs. VEMBA_BENCH_ROUND_TRIP_US sets the
// round trip of the `Net…` cases in microseconds (default 200).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/Cp874.h"
#include "storage/CountingFileSystem.h"
#include "storage/FieldCodec.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "storage/TestKeyCompiler.h"
#include "support/TestClock.h"

namespace vemba::storage {
namespace {

namespace fsys = std::filesystem;

// The clock that dates the headers of the tables the benchmark makes and changes.
const platform::Clock& kClock = vemba::testing::testClock();

const char* const kKeys[] = {"STAT+TRUCK", "DTOS(DAYIN)+TMIN+TICKET", "STAT+DTOS(DAYOUT)+TMOUT"};

std::uint32_t g_records = 1000000;
std::string g_folder;
std::chrono::nanoseconds g_roundTrip = std::chrono::microseconds(200);

std::vector<FieldSpec> weighingFields() {
  std::vector<FieldSpec> f = {
      {"TICKET", 'C', 6, 0},   {"DAYIN", 'D', 8, 0},    {"TMIN", 'C', 8, 0},
      {"DAYOUT", 'D', 8, 0},   {"TMOUT", 'C', 8, 0},    {"STAT", 'C', 1, 0},
      {"TRUCK", 'C', 10, 0},   {"COMPANY", 'C', 6, 0},  {"FARMER", 'C', 6, 0},
      {"PRODUCT", 'C', 4, 0},  {"WIN", 'N', 8, 0},      {"WOUT", 'N', 8, 0},
      {"WNET", 'N', 8, 0},     {"WDEDUCT", 'N', 6, 0},  {"PRICE", 'N', 10, 4},
      {"AMOUNT", 'N', 12, 2},  {"OTHER", 'N', 10, 2},   {"UNLOAD", 'N', 10, 2},
      {"FEE", 'N', 8, 2},      {"REMARK1", 'C', 50, 0}, {"REMARK2", 'C', 50, 0},
      {"EMPLOYEE", 'C', 6, 0}, {"PRINTS", 'N', 2, 0},   {"DATA1", 'C', 20, 0},
      {"DATA2", 'C', 20, 0},   {"DATA3", 'C', 20, 0},
  };
  int used = 1;
  for (const auto& s : f) used += s.length;
  f.push_back({"FILLER", 'C', static_cast<std::uint16_t>(370 - used), 0});
  return f;
}

// Plates as the yards write them: a Thai letter pair or a province number, then digits.
std::vector<std::string> plates(std::mt19937& rng) {
  std::vector<std::string> out;
  for (int i = 0; i < 20000; ++i) {
    std::string p;
    if (i % 3 == 0) {
      p = std::to_string(70 + rng() % 30) + "-" + std::to_string(1000 + rng() % 9000);
    } else {
      p += static_cast<char>(0xA1 + rng() % 46);
      p += static_cast<char>(0xA1 + rng() % 46);
      p += "-" + std::to_string(1000 + rng() % 9000);
    }
    out.push_back(text::padRight(p, 10));
  }
  return out;
}

std::string timeText(int seconds) {
  char out[9];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60,
                seconds % 60);
  return out;
}

// Fills one record of `header`'s layout: a weighing `i` of a chronological history.
void weighing(const DbfHeader& header, std::uint32_t i, const std::vector<std::string>& truckPool,
              std::mt19937& rng, char* rec) {
  std::memset(rec, ' ', header.recordLength);
  auto put = [&](int field, std::string_view text) {
    const FieldInfo& f = header.fields[static_cast<std::size_t>(field)];
    std::memcpy(rec + f.offset, text.data(), std::min<std::size_t>(text.size(), f.length));
  };
  auto putNumber = [&](int field, double v) {
    const FieldInfo& f = header.fields[static_cast<std::size_t>(field)];
    codec::formatNumber(v, f.length, f.decimals, rec + f.offset);
  };
  const std::uint32_t perDay = 550;
  const Date dayIn = Date::fromYmd(2020, 1, 1)->addDays(i / perDay);
  const int secondsIn =
      6 * 3600 + static_cast<int>(i % perDay) * 120 + static_cast<int>(rng() % 60);
  const bool open = i + 5000 > g_records && rng() % 4 == 0;  // trucks still on the yard
  const int secondsOut = secondsIn + 600 + static_cast<int>(rng() % 3000);
  char ticket[8];
  std::snprintf(ticket, sizeof ticket, "%06u", (i + 1) % 1000000);
  put(0, ticket);
  codec::formatDate(dayIn, rec + header.fields[1].offset);
  put(2, timeText(secondsIn));
  if (!open) {
    codec::formatDate(secondsOut >= 86400 ? dayIn.addDays(1) : dayIn,
                      rec + header.fields[3].offset);
    put(4, timeText(secondsOut));
  }
  put(5, open ? "1" : "2");
  put(6, truckPool[rng() % truckPool.size()]);
  put(7, "M" + std::to_string(10000 + rng() % 300));
  put(8, "F" + std::to_string(10000 + rng() % 5000));
  put(9, "P" + std::to_string(100 + rng() % 20));
  const double win = 8000 + rng() % 30000;
  const double wout = open ? 0 : 4000 + rng() % 3000;
  putNumber(10, win);
  putNumber(11, wout);
  putNumber(12, open ? 0 : win - wout);
  putNumber(13, rng() % 200);
  putNumber(14, 4500 + (rng() % 20000) / 10.0);
  putNumber(15, open ? 0 : (win - wout) * 4.5);
  putNumber(18, 20);
  put(19, text::th("ข้าวเปลือกหอมมะลิ ความชื้น 15%"));
  put(21, "E00" + std::to_string(rng() % 9));
  putNumber(22, 1);
}

// The table of g_records weighings, written once and reused.
std::string prepareTable() {
  g_folder = "/tmp/vemba-storage-bench-" + std::to_string(g_records);
  fsys::create_directories(g_folder);
  const std::string path = g_folder + "/W.DBF";
  PosixFileSystem fs;
  if (auto t = Table::open(fs, path, {.clock = kClock, .readOnly = true});
      t && *(*t)->recCount() == g_records) {
    return path;
  }
  auto header = DbfHeader::forFields(weighingFields());
  if (!header) std::abort();
  std::mt19937 rng(2026);
  const auto truckPool = plates(rng);
  FILE* out = std::fopen(path.c_str(), "wb");
  const std::string head = header->serialize(g_records, *Date::fromYmd(2026, 3, 2));
  std::fwrite(head.data(), 1, head.size(), out);
  std::vector<char> block(static_cast<std::size_t>(header->recordLength) * 4096);
  for (std::uint32_t i = 0; i < g_records;) {
    std::uint32_t n = 0;
    for (; n < 4096 && i < g_records; ++n, ++i) {
      weighing(*header, i, truckPool, rng,
               block.data() + static_cast<std::size_t>(n) * header->recordLength);
    }
    std::fwrite(block.data(), 1, static_cast<std::size_t>(n) * header->recordLength, out);
  }
  std::fputc(0x1A, out);
  std::fclose(out);
  for (int k = 0; k < 3; ++k) fsys::remove(g_folder + "/W" + std::to_string(k + 1) + ".NTX");
  return path;
}

std::string indexPath(int k) { return g_folder + "/W" + std::to_string(k + 1) + ".NTX"; }

// The three indexes, built when missing (for runs that skip the build benchmark).
void prepareIndexes() {
  PosixFileSystem fs;
  testing::TestKeyCompiler keys;
  std::unique_ptr<Table> table;
  for (int k = 0; k < 3; ++k) {
    if (fsys::exists(indexPath(k))) continue;
    if (!table) {
      auto t = Table::open(fs, g_folder + "/W.DBF", {.clock = kClock, .exclusive = true});
      if (!t) std::abort();
      table = std::move(*t);
    }
    if (!table->createIndex(indexPath(k), kKeys[k], keys)) std::abort();
  }
}

void fail(benchmark::State& state, const Status& s) { state.SkipWithError(s.message().c_str()); }

// Builds an order from scratch on the shared table (the file lock held while keys are read).
void BM_BuildOrder(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  PosixFileSystem fs;
  testing::TestKeyCompiler keys;
  auto t = Table::open(fs, g_folder + "/W.DBF", {.clock = kClock});
  if (!t) return fail(state, t.status());
  for (auto _ : state) {
    state.PauseTiming();
    (*t)->closeIndexes();
    fsys::remove(indexPath(k));
    state.ResumeTiming();
    auto order = (*t)->createIndex(indexPath(k), kKeys[k], keys);
    if (!order) return fail(state, order.status());
  }
  state.SetLabel(kKeys[k]);
}

struct Opened {
  PosixFileSystem fs;
  CountingFileSystem counting{fs};
  testing::TestKeyCompiler keys;
  std::unique_ptr<Table> table;
  // `strict`: the index header read under the lock, pages through calls. `network`: every
  // file through the counting layer (no shared views at all), whose delay starts at zero.
  explicit Opened(bool strict, const std::string& path, int orders, bool network = false)
      : fs(PosixFileSystem::Options{.liveViews = !strict}) {
    FileSystem& through = network ? static_cast<FileSystem&>(counting) : fs;
    auto t = Table::open(through, path, {.clock = kClock});
    if (!t) return;
    table = std::move(*t);
    const std::string folder = fsys::path(path).parent_path().string();
    const std::string stem = fsys::path(path).stem().string();
    for (int k = 0; k < orders; ++k) {
      if (!table->openIndex(folder + "/" + stem.substr(0, 1) + std::to_string(k + 1) + ".NTX",
                            keys)) {
        table.reset();
        return;
      }
    }
  }
};

void BM_Seek(benchmark::State& state) {
  const bool strict = state.range(0) != 0;
  Opened o(strict, g_folder + "/W.DBF", 1);
  if (!o.table) return state.SkipWithError("cannot open the table and its index");
  Table& t = *o.table;
  // Keys of random existing records, taken before timing.
  std::mt19937 rng(5);
  std::vector<std::string> wanted;
  const int stat = *t.fieldIndex("STAT"), truck = *t.fieldIndex("TRUCK");
  for (int i = 0; i < 100000; ++i) {
    if (!t.goTo(1 + rng() % g_records)) return state.SkipWithError("goto");
    wanted.push_back(std::string(*t.text(stat)) + std::string(*t.text(truck)));
  }
  if (!t.setOrder(1)) return state.SkipWithError("order");
  std::size_t i = 0;
  std::size_t found = 0;
  for (auto _ : state) {
    if (Status s = t.seek(wanted[i++ % wanted.size()]); !s) return fail(state, s);
    found += t.found();
  }
  if (found != static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("a key was not found");
  state.SetLabel(strict ? "header read under the lock" : "live header");
}

void BM_Walk(benchmark::State& state) {
  const bool readField = state.range(0) != 0;
  const bool strict = state.range(1) != 0;
  Opened o(strict, g_folder + "/W.DBF", 2);
  if (!o.table || !o.table->setOrder(2))
    return state.SkipWithError("cannot open the table and its index");
  Table& t = *o.table;
  const int truck = *t.fieldIndex("TRUCK");
  std::uint64_t visited = 0;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    Status s = t.goTop();
    while (s && !t.eof()) {
      if (readField) {
        auto v = t.text(truck);
        if (!v) return fail(state, v.status());
        bytes += static_cast<unsigned char>((*v)[0]);
      }
      ++visited;
      s = t.skip();
    }
    if (!s) return fail(state, s);
  }
  benchmark::DoNotOptimize(bytes);
  if (visited != static_cast<std::uint64_t>(state.iterations()) * g_records)
    state.SkipWithError("walk lost records");
  state.SetLabel(std::string(readField ? "skip + one field" : "skip only") +
                 (strict ? ", header read under the lock" : ""));
}

// A copy of the table and its three indexes in `folder`, flushed to disk, for appends.
bool copyForAppends(const std::string& folder) {
  fsys::remove_all(folder);
  fsys::create_directories(folder);
  fsys::copy_file(g_folder + "/W.DBF", folder + "/A.DBF");
  for (int k = 0; k < 3; ++k)
    fsys::copy_file(indexPath(k), folder + "/A" + std::to_string(k + 1) + ".NTX");
  // The copies reach the disk before timing starts, so that writing them back does not run
  // alongside the appends.
  for (const char* name : {"/A.DBF", "/A1.NTX", "/A2.NTX", "/A3.NTX"}) {
    PosixFileSystem plain;
    if (auto f = plain.open(folder + name, OpenMode::ReadWrite); !f || !(*f)->sync()) return false;
  }
  return true;
}

// `count` new weighings, made before timing.
std::vector<char> newWeighings(std::size_t count, std::size_t& length) {
  auto header = DbfHeader::forFields(weighingFields());
  std::mt19937 rng(9);
  const auto truckPool = plates(rng);
  length = header->recordLength;
  std::vector<char> records(count * length);
  for (std::size_t i = 0; i < count; ++i) {
    weighing(*header, g_records + static_cast<std::uint32_t>(i), truckPool, rng,
             records.data() + i * length);
  }
  return records;
}

// One append as a weighing screen saves: append (record lock), fill every field, write back
// with the three index entries, commit to disk when asked, unlock.
Status appendOne(Table& t, const char* rec, bool flush) {
  Status s = t.append();
  const auto& fields = t.fields();
  for (std::size_t f = 0; s && f < fields.size(); ++f) {
    s = t.putText(static_cast<int>(f), std::string_view(rec + fields[f].offset, fields[f].length));
  }
  if (s && flush) s = t.commit();
  if (s) s = t.unlock();
  return s;
}

// Appends in shared mode: append (record lock), fill the fields, write back with the three
// indexes, unlock; with `flush`, commit to disk before unlocking.
void BM_Append(benchmark::State& state) {
  const bool flush = state.range(0) != 0;
  const bool strict = state.range(1) != 0;
  const std::string folder = g_folder + "/append";
  if (!copyForAppends(folder)) return state.SkipWithError("cannot copy the table");
  Opened o(strict, folder + "/A.DBF", 3);
  if (!o.table) return state.SkipWithError("cannot open the copy and its indexes");
  Table& t = *o.table;
  const auto count = static_cast<std::size_t>(state.max_iterations);
  std::size_t length = 0;
  const std::vector<char> records = newWeighings(count, length);
  std::size_t next = 0;
  for (auto _ : state) {
    if (Status s = appendOne(t, records.data() + (next++ % count) * length, flush); !s)
      return fail(state, s);
  }
  state.SetLabel(std::string(flush ? "commit to disk after each" : "no flush") +
                 (strict ? ", index pages through read/write calls" : ""));
  o.table.reset();
  fsys::remove_all(folder);
}

// ---- As on a network share: every file through the counting layer, each call a round trip.

// Reports the calls per operation (in total and by kind) made inside the timed loop.
void reportCalls(benchmark::State& state, const CountingFileSystem& fs,
                 const CountingFileSystem::Counts& before, double operations) {
  const CountingFileSystem::Counts made = fs.counts() - before;
  state.counters["calls"] = static_cast<double>(made.total()) / operations;
  for (std::size_t k = 0; k < CountingFileSystem::kKinds; ++k) {
    const auto kind = static_cast<CountingFileSystem::Call>(k);
    if (made.of(kind) != 0) {
      state.counters[CountingFileSystem::name(kind)] = static_cast<double>(made.of(kind)) / operations;
    }
  }
}

// A code table of 100,000 codes (C000001 …) with its index on CODE, written once.
std::string prepareCodes() {
  const std::string folder = "/tmp/vemba-storage-bench-codes";
  const std::string path = folder + "/CODES.DBF";
  PosixFileSystem fs;
  if (auto t = Table::open(fs, path, {.clock = kClock, .readOnly = true});
      t && *(*t)->recCount() == 100000 && fsys::exists(folder + "/CODES.NTX")) {
    return path;
  }
  fsys::create_directories(folder);
  fsys::remove(folder + "/CODES.NTX");
  if (!Table::create(fs, path, {{"CODE", 'C', 7, 0}, {"NAME", 'C', 40, 0}}, kClock, true))
    std::abort();
  auto t = Table::open(fs, path, {.clock = kClock, .exclusive = true});
  if (!t) std::abort();
  for (int i = 0; i < 100000; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "C%06d", (i * 7919) % 100000);  // added out of order
    if (!(*t)->append() || !(*t)->putText(0, code) || !(*t)->putText(1, text::th("ชื่อ")))
      std::abort();
  }
  testing::TestKeyCompiler keys;
  if (!(*t)->createIndex(folder + "/CODES.NTX", "CODE", keys)) std::abort();
  return path;
}

// A browse grid's jump far down the code table (rows 90,000-90,999 of 100,000) from the top,
// by one move of many entries; with `steps`, as many single steps instead.
void BM_Jump(benchmark::State& state) {
  const bool steps = state.range(0) != 0;
  const bool network = state.range(1) != 0;
  const std::string path = prepareCodes();
  Opened o(network, path, 0, network);
  if (!o.table) return state.SkipWithError("cannot open the code table");
  Table& t = *o.table;
  auto order = t.openIndex(fsys::path(path).parent_path().string() + "/CODES.NTX", o.keys);
  if (!order || !t.setOrder(*order)) return state.SkipWithError("cannot open the index");
  (void)t.goTop();
  (void)t.skip(99999);  // the pages in the cache, as a grid that has been scrolled
  long row = 0;
  std::uint64_t bytes = 0;
  if (network) o.counting.setDelay(g_roundTrip);
  const auto before = o.counting.counts();
  for (auto _ : state) {
    const long n = 90000 + row++ % 1000;
    Status s = t.goTop();
    if (steps) {
      for (long i = 0; s && i < n; ++i) s = t.skip(1);
    } else if (s) {
      s = t.skip(n);
    }
    auto code = t.text(0);
    if (!s || !code) return fail(state, s ? code.status() : s);
    bytes += static_cast<unsigned char>((*code)[1]);
  }
  benchmark::DoNotOptimize(bytes);
  if (network) reportCalls(state, o.counting, before, static_cast<double>(state.iterations()));
  state.SetLabel(std::string(steps ? "single steps" : "one move") +
                 (network ? ", as on a network share" : ""));
}

void BM_NetSeek(benchmark::State& state) {
  Opened o(true, g_folder + "/W.DBF", 1, true);
  if (!o.table) return state.SkipWithError("cannot open the table and its index");
  Table& t = *o.table;
  std::mt19937 rng(5);
  std::vector<std::string> wanted;
  const int stat = *t.fieldIndex("STAT"), truck = *t.fieldIndex("TRUCK");
  for (int i = 0; i < 20000; ++i) {
    if (!t.goTo(1 + rng() % g_records)) return state.SkipWithError("goto");
    wanted.push_back(std::string(*t.text(stat)) + std::string(*t.text(truck)));
  }
  if (!t.setOrder(1)) return state.SkipWithError("order");
  // A first round fills the page cache, as a station that has worked a while has it.
  for (const auto& key : wanted) (void)t.seek(key);
  std::size_t i = 0;
  std::size_t found = 0;
  o.counting.setDelay(g_roundTrip);
  const auto before = o.counting.counts();
  for (auto _ : state) {
    if (Status s = t.seek(wanted[i++ % wanted.size()]); !s) return fail(state, s);
    found += t.found();
  }
  reportCalls(state, o.counting, before, static_cast<double>(state.iterations()));
  if (found != static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("a key was not found");
  state.SetLabel("exact seek");
}

// Skips in weigh-in order, one per iteration, from the top (again from the top at the end);
// with `field`, reads the truck plate of each record reached.
void BM_NetSkip(benchmark::State& state) {
  const bool readField = state.range(0) != 0;
  Opened o(true, g_folder + "/W.DBF", 3, true);
  if (!o.table || !o.table->setOrder(2))
    return state.SkipWithError("cannot open the table and its indexes");
  Table& t = *o.table;
  const int truck = *t.fieldIndex("TRUCK");
  if (!t.goTop()) return state.SkipWithError("top");
  std::uint64_t bytes = 0;
  o.counting.setDelay(g_roundTrip);
  const auto before = o.counting.counts();
  for (auto _ : state) {
    Status s = t.skip();
    if (s && t.eof()) s = t.goTop();
    if (s && readField) {
      auto v = t.text(truck);
      if (!v) return fail(state, v.status());
      bytes += static_cast<unsigned char>((*v)[0]);
    }
    if (!s) return fail(state, s);
  }
  benchmark::DoNotOptimize(bytes);
  reportCalls(state, o.counting, before, static_cast<double>(state.iterations()));
  state.SetLabel(readField ? "skip + one field" : "skip");
}

// A walk of 50,000 records (the whole table when smaller) in weigh-in order, reading the truck
// plate of each, as a report gathers its rows; the calls are given per record.
void BM_NetWalk(benchmark::State& state) {
  Opened o(true, g_folder + "/W.DBF", 3, true);
  if (!o.table || !o.table->setOrder(2))
    return state.SkipWithError("cannot open the table and its indexes");
  Table& t = *o.table;
  const int truck = *t.fieldIndex("TRUCK");
  const std::uint32_t length = std::min<std::uint32_t>(50000, g_records);
  std::uint64_t bytes = 0;
  std::uint64_t visited = 0;
  o.counting.setDelay(g_roundTrip);
  const auto before = o.counting.counts();
  for (auto _ : state) {
    Status s = t.goTop();
    for (std::uint32_t n = 0; s && !t.eof() && n < length; ++n) {
      auto v = t.text(truck);
      if (!v) return fail(state, v.status());
      bytes += static_cast<unsigned char>((*v)[0]);
      ++visited;
      s = t.skip();
    }
    if (!s) return fail(state, s);
  }
  benchmark::DoNotOptimize(bytes);
  if (visited != static_cast<std::uint64_t>(state.iterations()) * length)
    state.SkipWithError("walk lost records");
  reportCalls(state, o.counting, before, static_cast<double>(visited));
  state.SetLabel(std::to_string(length) + " records, calls per record");
}

void BM_NetAppend(benchmark::State& state) {
  const bool flush = state.range(0) != 0;
  const std::string folder = g_folder + "/netappend";
  if (!copyForAppends(folder)) return state.SkipWithError("cannot copy the table");
  Opened o(true, folder + "/A.DBF", 3, true);
  if (!o.table) return state.SkipWithError("cannot open the copy and its indexes");
  Table& t = *o.table;
  const auto count = static_cast<std::size_t>(state.max_iterations);
  std::size_t length = 0;
  const std::vector<char> records = newWeighings(count + 200, length);
  // A few appends first, so that the pages appends touch are cached as after a while of work.
  for (std::size_t i = 0; i < 200; ++i) {
    if (Status s = appendOne(t, records.data() + (count + i) * length, false); !s)
      return fail(state, s);
  }
  std::size_t next = 0;
  o.counting.setDelay(g_roundTrip);
  const auto before = o.counting.counts();
  for (auto _ : state) {
    if (Status s = appendOne(t, records.data() + (next++ % count) * length, flush); !s)
      return fail(state, s);
  }
  reportCalls(state, o.counting, before, static_cast<double>(state.iterations()));
  state.SetLabel(flush ? "append + commit, three orders" : "append, three orders");
  o.counting.setDelay(std::chrono::nanoseconds(0));
  o.table.reset();
  fsys::remove_all(folder);
}

}  // namespace
}  // namespace vemba::storage

int main(int argc, char** argv) {
  using namespace vemba::storage;
  if (const char* n = std::getenv("VEMBA_BENCH_RECORDS"))
    g_records = static_cast<std::uint32_t>(std::atol(n));
  if (const char* us = std::getenv("VEMBA_BENCH_ROUND_TRIP_US"))
    g_roundTrip = std::chrono::microseconds(std::atol(us));
  const std::string table = prepareTable();
  prepareIndexes();
  // Every figure is taken with the files in the page cache: read the table through once.
  if (FILE* in = std::fopen(table.c_str(), "rb")) {
    std::vector<char> block(1 << 20);
    while (std::fread(block.data(), 1, block.size(), in) > 0) {
    }
    std::fclose(in);
  }
  benchmark::RegisterBenchmark("BuildOrder", BM_BuildOrder)
      ->DenseRange(0, 2)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Seek", BM_Seek)
      ->Arg(0)
      ->Arg(1)
      ->Iterations(100000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Walk", BM_Walk)
      ->Args({0, 0})
      ->Args({1, 0})
      ->Args({0, 1})
      ->Args({1, 1})
      ->Iterations(2)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Append", BM_Append)
      ->Args({0, 0})
      ->Args({1, 0})
      ->Args({0, 1})
      ->Args({1, 1})
      ->Iterations(10000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Jump", BM_Jump)
      ->Args({0, 0})
      ->Args({1, 0})
      ->Args({0, 1})
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("NetSeek", BM_NetSeek)
      ->Iterations(1000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("NetSkip", BM_NetSkip)
      ->Arg(0)
      ->Arg(1)
      ->Iterations(3000)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("NetWalk", BM_NetWalk)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("NetAppend", BM_NetAppend)
      ->Arg(0)
      ->Arg(1)
      ->Iterations(300)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
