// Indexes on disk: build order, header, seek, key encoding, maintenance through splits and
// merges, revalidation after another open's changes, trees laid out by other writers, and
// the variants that are refused.

#include <algorithm>
#include <fstream>
#include <map>
#include <random>

#include "StorageTest.h"
#include "storage/NtxPage.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

// One index entry as walked: the key bytes and the record number. The defaulted == lets whole
// vectors of entries be compared.
struct Entry {
  std::string key;
  std::uint32_t recno;
  bool operator==(const Entry&) const = default;
};

// Copies every key into a string, in walk order. A failed walk fails the test, but the entries
// collected so far are still returned.
std::vector<Entry> entries(NtxIndex& index) {
  std::vector<Entry> out;
  Status s = index.walk([&](std::string_view key, std::uint32_t recno, int) {
    out.push_back({std::string(key), recno});
    return Status::ok();
  });
  EXPECT_TRUE(s.isOk()) << s.message();
  return out;
}

// Collects every problem checkStructure reports, plus its status message if the check itself
// fails, so an empty vector means the tree passed.
std::vector<std::string> structureProblems(NtxIndex& index) {
  std::vector<std::string> problems;
  Status s = index.checkStructure([&](std::string p) { problems.push_back(std::move(p)); });
  if (!s) problems.push_back(s.message());
  return problems;
}

// Page capacity per key size is pinned here, so any change in NtxHeader::maxItemsFor shows up.
TEST(NtxIndex, MaxItemsPerPageFollowTheKeySize) {
  const std::pair<int, int> cases[] = {{1, 90},  {6, 62},  {8, 54}, {10, 50},
                                       {11, 46}, {20, 32}, {256, 2}};
  for (auto [keySize, max] : cases) {
    EXPECT_EQ(NtxHeader::maxItemsFor(static_cast<std::uint16_t>(keySize)), max) << keySize;
  }
}

TEST(NtxIndex, BuildsInKeyOrderWithEqualKeysByRecordNumber) {
  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("W.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, weighingFields(), testClock()));
  auto t = openTable(fs, path, {.clock = testClock(), .exclusive = true});
  std::mt19937 rng(7);
  std::vector<Entry> expected;
  // 3000 records with STAT 1 or 2 and TRUCK from 400 values, so most keys occur many times.
  for (std::uint32_t r = 1; r <= 3000; ++r) {
    const std::string stat = rng() % 2 ? "1" : "2";
    const std::string truck = "T" + std::to_string(rng() % 400);  // many repeats
    appendRecord(*t, {{"STAT", stat}, {"TRUCK", truck}});
    // The expected key is STAT followed by TRUCK padded to 10: "1" + "T42" + seven spaces, 11
    // bytes, matching the keySize of 11 checked below.
    expected.push_back({stat + text::padRight(truck, 10), r});
  }
  // stable_sort keeps equal keys in the order they were pushed, which is record order, the order
  // the index must give equal keys.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Entry& a, const Entry& b) { return a.key < b.key; });
  auto order = t->createIndex(dir.file("W1.NTX"), "stat+truck", keys);
  ASSERT_TRUE(order.isOk()) << order.status().message();
  NtxIndex& index = t->index(*order);
  EXPECT_EQ(entries(index), expected);
  EXPECT_TRUE(structureProblems(index).empty());
  // The header values are consistent with one another: the item size is the key plus 8 bytes (11 +
  // 8 = 19), and the half page is half the maximum (46 / 2 = 23).
  const NtxHeader& h = index.header();
  EXPECT_EQ(h.flags, 0x0006);
  EXPECT_EQ(h.keySize, 11);
  EXPECT_EQ(h.itemSize, 19);
  EXPECT_EQ(h.maxItems, 46);
  EXPECT_EQ(h.halfPage, 23);
  EXPECT_EQ(h.keyExpression, "stat+truck");

  // Reopened from the file, shared this time, the walk in the table's order is the same.
  t.reset();
  // The exclusive open was destroyed just above, so this shared open reads the index back from the
  // file.
  auto s = openTable(fs, path);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->openIndex(dir.file("W1.NTX"), keys).isOk());
  VEMBA_ASSERT_OK(s->setOrder(1));
  const std::vector<std::uint32_t> recnos = walkRecnos(*s);
  ASSERT_EQ(recnos.size(), expected.size());
  for (std::size_t i = 0; i < recnos.size(); ++i) EXPECT_EQ(recnos[i], expected[i].recno);
}

// Seeks on keys AAA, BBB (records 2 and 4), BBD, CCC.
TEST(NtxIndex, SeeksExactlyOrSoftly) {
  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("S.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 3, 0}}, testClock()));
  auto t = openTable(fs, path);
  // Records 1 to 5 hold CCC, BBB, AAA, BBB, BBD, so the index order is AAA(3), BBB(2), BBB(4),
  // BBD(5), CCC(1).
  for (const char* code : {"CCC", "BBB", "AAA", "BBB", "BBD"}) appendRecord(*t, {{"CODE", code}});
  ASSERT_TRUE(t->createIndex(dir.file("S.NTX"), "CODE", keys).isOk());
  VEMBA_ASSERT_OK(t->setOrder(1));
  struct Case {
    const char* key;
    bool soft;
    bool found;
    std::uint32_t recno;  // 6 = the blank record past the end
  };
  // BB matches BBB as a prefix; an exact miss on BBC goes to the end, while a soft one stops on
  // the next greater key, BBD(5). The empty key finds the first entry, A softly finds AAA, BBBB
  // (longer than the width of 3) still finds BBB, and 0, below every key, stands on the first
  // entry without being found.
  const Case cases[] = {
      {"BBB", false, true, 2}, {"BB", false, true, 2},   {"BBC", false, false, 6},
      {"BBC", true, false, 5}, {"ZZZ", true, false, 6},  {"", false, true, 3},
      {"A", true, true, 3},    {"BBBB", false, true, 2}, {"0", true, false, 3},
  };
  for (const Case& c : cases) {
    VEMBA_ASSERT_OK(t->seek(c.key, c.soft));
    EXPECT_EQ(t->found(), c.found) << c.key << " soft " << c.soft;
    EXPECT_EQ(t->recNo(), c.recno) << c.key << " soft " << c.soft;
    // eof must hold exactly for the cases that land on record 6.
    EXPECT_EQ(t->eof(), c.recno == 6) << c.key;
  }
  // From a found key, skipping walks the equal keys in record order, then on.
  VEMBA_ASSERT_OK(t->seek("BBB"));
  // From the first BBB (record 2), steps go to the second BBB (4), then to BBD (5).
  VEMBA_ASSERT_OK(t->skip());
  EXPECT_EQ(t->recNo(), 4u);
  VEMBA_ASSERT_OK(t->skip());
  EXPECT_EQ(t->recNo(), 5u);
  // A record reached by number continues in index order from its own entry.
  VEMBA_ASSERT_OK(t->goTo(4));
  // Record 4 is the second BBB, so stepping back goes to 2, then to AAA (3); one more step sets
  // bof and stays on 3.
  VEMBA_ASSERT_OK(t->skip(-1));
  EXPECT_EQ(t->recNo(), 2u);
  VEMBA_ASSERT_OK(t->skip(-1));
  EXPECT_EQ(t->recNo(), 3u);
  VEMBA_ASSERT_OK(t->skip(-1));
  EXPECT_TRUE(t->bof());
  EXPECT_EQ(t->recNo(), 3u);
  // The last entry is CCC, record 1. Two steps forward pass the end, and one step back from eof
  // returns to the last entry.
  VEMBA_ASSERT_OK(t->goBottom());
  EXPECT_EQ(t->recNo(), 1u);
  VEMBA_ASSERT_OK(t->skip(2));
  EXPECT_TRUE(t->eof());
  VEMBA_ASSERT_OK(t->skip(-1));
  EXPECT_EQ(t->recNo(), 1u);
}

TEST(NtxIndex, NumericAndDateKeysSortByValue) {
  struct Case {
    double value;
    int size, decimals;
    const char* key;
  };
  // Non-negative values encode zero-padded to the field size with the field's decimals. -0.001
  // rounds to 0.00 at two decimals, so it is expected to encode and decode as zero.
  const Case cases[] = {
      {1420.69, 10, 2, "0001420.69"}, {0, 10, 2, "0000000.00"},
      {-12.5, 10, 2, ",,,,,+*.',"},   {-7, 5, 0, ",,,,%"},
      {-0.001, 10, 2, "0000000.00"},
  };
  for (const Case& c : cases) {
    KeyValue v;
    v.number = c.value;
    std::string key;
    VEMBA_ASSERT_OK(encodeKey({KeyType::Numeric, static_cast<std::uint16_t>(c.size),
                               static_cast<std::uint16_t>(c.decimals)},
                              v, key));
    EXPECT_EQ(key, c.key) << c.value;
    EXPECT_DOUBLE_EQ(decodeNumericKey(key), c.value == -0.001 ? 0 : c.value);
  }
  KeyValue wide;
  wide.number = 123456;
  std::string key;
  // 123456 has six digits, more than a width of 5 holds, so encoding refuses it with Invalid.
  EXPECT_EQ(encodeKey({KeyType::Numeric, 5, 0}, wide, key).code(), StatusCode::Invalid);

  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("V.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, weighingFields(), testClock()));
  auto t = openTable(fs, path);
  const double weights[] = {5, -12.5, 0, 1420.69, -1420.69, -0.5, 12.5};
  // For each record, days gives the day in January 2026; where it is 0, DAYIN is never written.
  const int days[] = {3, 0, 1, 0, 2, 31, 15};  // 0 = empty date
  for (int i = 0; i < 7; ++i) {
    VEMBA_ASSERT_OK(t->append());
    VEMBA_ASSERT_OK(t->putNumber(*t->fieldIndex("WEIGHT"), weights[i]));
    if (days[i] != 0)
      VEMBA_ASSERT_OK(t->putDate(*t->fieldIndex("DAYIN"), *Date::fromYmd(2026, 1, days[i])));
    VEMBA_ASSERT_OK(t->unlock());
  }
  // Order 1 is the WEIGHT index and order 2 is the DAYIN index.
  ASSERT_TRUE(t->createIndex(dir.file("WT.NTX"), "WEIGHT", keys).isOk());
  ASSERT_TRUE(t->createIndex(dir.file("DI.NTX"), "DAYIN", keys).isOk());
  VEMBA_ASSERT_OK(t->setOrder(1));
  // Negatives come first and ascend by value, -1420.69 before -12.50, which ordering their printed
  // text would not give.
  EXPECT_EQ(walkField(*t, "WEIGHT"),
            (std::vector<std::string>{"  -1420.69", "    -12.50", "     -0.50", "      0.00",
                                      "      5.00", "     12.50", "   1420.69"}));
  VEMBA_ASSERT_OK(t->setOrder(2));
  // Both empty dates sort before every real date.
  EXPECT_EQ(walkField(*t, "DAYIN"),
            (std::vector<std::string>{"        ", "        ", "20260101", "20260102", "20260103",
                                      "20260115", "20260131"}));
  KeyValue v;
  // 2026-01-15 is days[6], record 7, found through a typed value rather than key text.
  v.date = *Date::fromYmd(2026, 1, 15);
  VEMBA_ASSERT_OK(t->seekValue(v));
  EXPECT_TRUE(t->found());
  EXPECT_EQ(t->recNo(), 7u);
  VEMBA_ASSERT_OK(t->setOrder(1));
  v.number = -0.5;
  VEMBA_ASSERT_OK(t->seekValue(v));
  // -0.5 is weights[5], record 6.
  EXPECT_EQ(t->recNo(), 6u);
}

// Random appends, key changes and condition flips against a model of the expected order.
// A 100-byte key leaves 8 keys per page, so the tree grows deep and pages split, merge and
// rebalance all the time.
TEST(NtxIndex, StaysOrderedThroughSplitsMergesAndKeyChanges) {
  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("R.DBF");
  VEMBA_ASSERT_OK(
      Table::create(fs, path, {{"CODE", 'C', 100, 0}, {"FLAG", 'C', 1, 0}}, testClock()));
  auto t = openTable(fs, path);
  ASSERT_TRUE(t->createIndex(dir.file("R1.NTX"), "CODE", keys).isOk());
  // R2 holds only the records whose FLAG is Y. Both indexes stay open, so every change below
  // maintains them.
  ASSERT_TRUE(
      t->createIndex(dir.file("R2.NTX"), "CODE", keys, {.condition = "FLAG = \"Y\""}).isOk());
  ASSERT_EQ(t->index(1).header().maxItems, 8);

  // The model: every record's key and flag, and for each index the order in which entries of
  // equal keys were added (a new entry goes after the equal ones already there).
  std::vector<std::string> code(1);
  // Element 0 of each model vector is a placeholder, so the vectors are indexed by record number
  // from 1.
  std::vector<bool> flag(1);
  std::vector<std::uint64_t> seq[2] = {std::vector<std::uint64_t>(1),
                                       std::vector<std::uint64_t>(1)};
  std::uint64_t clock = 0;
  std::mt19937 rng(11);
  // A key is one of 20 letters followed by one of 5 digits, padded to 100 bytes: at most 100
  // distinct keys among hundreds of records, so equal keys are frequent.
  auto randomKey = [&] {
    return text::padRight(
        std::string(1, static_cast<char>('A' + rng() % 20)) + std::to_string(rng() % 5), 100);
  };
  // Rows sort by key, then by when the entry was added, then by record number. Index 1 leaves out
  // records whose flag is off.
  auto expected = [&](int which) {
    std::vector<std::pair<std::pair<std::string, std::uint64_t>, std::uint32_t>> rows;
    for (std::uint32_t r = 1; r < code.size(); ++r) {
      if (which == 1 && !flag[r]) continue;
      rows.push_back({{code[r], seq[which][r]}, r});
    }
    std::sort(rows.begin(), rows.end());
    std::vector<Entry> out;
    for (auto& row : rows) out.push_back({row.first.first, row.second});
    return out;
  };
  const int kCode = 0, kFlag = 1;
  for (int round = 0; round < 16; ++round) {
    // While code holds fewer than 40 elements (39 records) only appends happen; after that
    // appends, key changes and flag flips are chosen at random.
    for (int op = 0; op < 150; ++op) {
      // The last rounds only switch entries off, so the conditional index shrinks to a few.
      const int what = round >= 8 ? 2 : code.size() < 40 ? 0 : static_cast<int>(rng() % 3);
      if (what == 0) {
        const std::string k = randomKey();
        const bool f = rng() % 2;
        VEMBA_ASSERT_OK(t->append());
        VEMBA_ASSERT_OK(t->putText(kCode, k));
        VEMBA_ASSERT_OK(t->putText(kFlag, f ? "Y" : "N"));
        VEMBA_ASSERT_OK(t->unlock());
        code.push_back(k);
        flag.push_back(f);
        seq[0].push_back(++clock);
        seq[1].push_back(clock);
        continue;
      }
      // A random existing record, from 1 to code.size() - 1.
      const auto r = static_cast<std::uint32_t>(1 + rng() % (code.size() - 1));
      VEMBA_ASSERT_OK(t->goTo(r));
      VEMBA_ASSERT_OK(t->lockRecord());
      if (what == 1) {
        const std::string k = randomKey();
        VEMBA_ASSERT_OK(t->putText(kCode, k));
        // Rewriting the same key leaves the entry in place, so its sequence number stays. A new
        // key moves the entry behind its equal keys in both indexes, and in the conditional one
        // only if the record is flagged.
        if (k != code[r]) {
          seq[0][r] = ++clock;
          if (flag[r]) seq[1][r] = clock;
        }
        code[r] = k;
      } else {
        // From round 8 on, every flag is set to N. Only a flag switched from off to on adds an
        // entry, placed after the equal keys, so only that case takes a new sequence number.
        const bool f = round >= 8 ? false : !flag[r];
        VEMBA_ASSERT_OK(t->putText(kFlag, f ? "Y" : "N"));
        if (f && !flag[r]) seq[1][r] = ++clock;
        flag[r] = f;
      }
      VEMBA_ASSERT_OK(t->unlock());
    }
    // After each round of 150 operations, both indexes must match the model entry for entry and
    // pass the structure check.
    for (int which = 0; which < 2; ++which) {
      ASSERT_EQ(entries(t->index(which + 1)), expected(which))
          << "round " << round << " index " << which;
      ASSERT_EQ(structureProblems(t->index(which + 1)), std::vector<std::string>{})
          << "round " << round;
    }
  }
  // After eight rounds that only switch flags off, fewer than 20 entries may remain in the
  // conditional index.
  EXPECT_LT(entries(t->index(2)).size(), 20u);
}

TEST(NtxIndex, SeesWhatAnotherOpenChangedWithOrWithoutLiveHeaders) {
  for (bool live : {true, false}) {
    SCOPED_TRACE(live ? "live header view" : "header read under the lock");
    TempFolder dir;
    // Run once with live header views and once with headers read under the lock; both must see the
    // other open's changes.
    PosixFileSystem fs({.liveViews = live});
    TestKeyCompiler keys;
    const std::string path = dir.file("U.DBF");
    VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 60, 0}}, testClock()));
    auto a = openTable(fs, path);
    // a writes the even keys K1000 to K1398, and b later adds the odd keys K1001 to K1399.
    for (int i = 0; i < 200; ++i) appendRecord(*a, {{"CODE", "K" + std::to_string(1000 + 2 * i)}});
    ASSERT_TRUE(a->createIndex(dir.file("U.NTX"), "CODE", keys).isOk());
    VEMBA_ASSERT_OK(a->setOrder(1));
    // b opens the same files separately, so every change it makes reaches a only through the
    // files.
    auto b = openTable(fs, path);
    ASSERT_TRUE(b->openIndex(dir.file("U.NTX"), keys).isOk());
    VEMBA_ASSERT_OK(b->setOrder(1));
    ASSERT_EQ(walkField(*a, "CODE").size(), 200u);  // a's cache now holds every page

    for (int i = 0; i < 200; ++i) appendRecord(*b, {{"CODE", "K" + std::to_string(1001 + 2 * i)}});
    // b changes K1000 to K9999, which moves that entry from the front of the index to the end.
    VEMBA_ASSERT_OK(b->seek("K1000"));
    VEMBA_ASSERT_OK(b->lockRecord());
    VEMBA_ASSERT_OK(b->putText(0, "K9999"));
    VEMBA_ASSERT_OK(b->unlock());

    // a must find b's new K1201 and no longer find K1000, even though a holds every page from
    // before.
    VEMBA_ASSERT_OK(a->seek("K1201"));
    EXPECT_TRUE(a->found());
    VEMBA_ASSERT_OK(a->seek("K1000"));
    EXPECT_FALSE(a->found());
    const auto walked = walkField(*a, "CODE");
    // 400 entries in order: K1001 first now that K1000 is gone, and K9999 last.
    ASSERT_EQ(walked.size(), 400u);
    EXPECT_EQ(text::trim(walked.front()), "K1001");
    EXPECT_EQ(text::trim(walked.back()), "K9999");
    EXPECT_TRUE(std::is_sorted(walked.begin(), walked.end()));
  }
}

// An index as another writer may lay it out: max items below what fits, offset tables in
// reverse slot order, keys in branch pages. It is read, searched and then maintained.
TEST(NtxIndex, ReadsAndMaintainsATreeLaidOutByAnotherWriter) {
  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("F.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 3, 0}}, testClock()));
  {
    auto t = openTable(fs, path);
    // Records 1 to 17 hold K01 to K17, zero-padded so text order matches number order.
    for (int i = 1; i <= 17; ++i)
      appendRecord(*t, {{"CODE", (i < 10 ? "K0" : "K") + std::to_string(i)}});
  }
  const std::uint16_t max = 5;
  auto header = NtxHeader::forKey("CODE", 3, 0, false);
  ASSERT_TRUE(header.isOk());
  // A maximum of 5 items with a half page of 2 is below what a 3-byte key page holds.
  header->maxItems = max;
  header->halfPage = 2;
  std::string file(5 * 1024, '\0');
  auto key = [](int i) { return std::string(i < 10 ? "K0" : "K") + std::to_string(i); };
  auto writePage = [&](int number, const std::vector<int>& items,
                       const std::vector<std::uint32_t>& children) {
    // Page n is the 1024 bytes starting at byte n * 1024 of the buffer.
    auto* data = reinterpret_cast<unsigned char*>(&file[static_cast<std::size_t>(number) * 1024]);
    NtxPage p(data, 3, max);
    p.initEmpty();
    // The offset table is written in reverse: slot s gets the default slot of max - s.
    for (int s = 0; s <= max; ++s) p.setSlot(s, p.defaultSlot(max - s));
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string k = key(items[i]);
      // Leaf pages give each item child 0. Branch pages give each item its left child, and the
      // last child goes after the count.
      p.setItem(static_cast<int>(i), children.empty() ? 0 : children[i],
                static_cast<std::uint32_t>(items[i]),
                reinterpret_cast<const unsigned char*>(k.data()));
    }
    p.setCount(static_cast<std::uint16_t>(items.size()));
    if (!children.empty()) p.setChild(static_cast<int>(items.size()), children.back());
  };
  // The buffer is grown to six pages so that the root at page 5 fits.
  file.resize(6 * 1024);
  // Leaves hold 1-4, 6-9, 11-14 and 16-17, and root page 5 holds keys 5, 10 and 15 itself, with
  // the four leaves as children by byte offset.
  writePage(1, {1, 2, 3, 4}, {});
  writePage(2, {6, 7, 8, 9}, {});
  writePage(3, {11, 12, 13, 14}, {});
  writePage(4, {16, 17}, {});
  writePage(5, {5, 10, 15}, {1024, 2048, 3072, 4096});
  header->root = 5 * 1024;
  // The serialized header overwrites page 0.
  file.replace(0, 1024, header->serialize());
  {
    std::ofstream out(dir.file("F.NTX"), std::ios::binary);
    out << file;
  }
  auto t = openTable(fs, path);
  ASSERT_TRUE(t->openIndex(dir.file("F.NTX"), keys).isOk());
  VEMBA_ASSERT_OK(t->setOrder(1));
  std::vector<std::string> want;
  for (int i = 1; i <= 17; ++i) want.push_back(key(i));
  EXPECT_EQ(walkField(*t, "CODE"), want);
  // K10 sits in the root. One step goes down to K11 in the third leaf, and two steps back pass K10
  // to reach K09.
  VEMBA_ASSERT_OK(t->seek("K10"));
  EXPECT_EQ(t->recNo(), 10u);
  VEMBA_ASSERT_OK(t->skip());
  EXPECT_EQ(t->recNo(), 11u);
  VEMBA_ASSERT_OK(t->skip(-2));
  EXPECT_EQ(t->recNo(), 9u);

  // Appending 43 more keys into pages of at most 5 forces splits from the start.
  for (int i = 18; i <= 60; ++i) {
    appendRecord(*t, {{"CODE", key(i)}});
    want.push_back(key(i));
  }
  // Records 5, 10 and 15 had their keys in the root, so their entries are moved from branch
  // entries as well as from leaves.
  for (std::uint32_t r : {3u, 5u, 10u, 15u, 16u}) {  // move some keys to the end
    VEMBA_ASSERT_OK(t->goTo(r));
    VEMBA_ASSERT_OK(t->lockRecord());
    VEMBA_ASSERT_OK(t->putText(0, "Z" + std::to_string(r)));
    VEMBA_ASSERT_OK(t->unlock());
    want.erase(std::find(want.begin(), want.end(), key(static_cast<int>(r))));
  }
  // Z keys are padded to width 3 and sort as text: Z10, Z15, Z16, "Z3 ", "Z5 ".
  for (const char* z : {"Z10", "Z15", "Z16", "Z3 ", "Z5 "}) want.push_back(z);
  EXPECT_EQ(walkField(*t, "CODE"), want);
  EXPECT_TRUE(structureProblems(t->index(1)).empty());
  // Maintenance keeps the file's own max items and does not replace it with what fits.
  EXPECT_EQ(t->index(1).header().maxItems, max);
}

TEST(NtxIndex, RefusesVariantsItCannotMaintainAndDamagedHeaders) {
  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("H.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 4, 0}}, testClock()));
  // The bytes of a valid one-record index are kept; each case damages a copy at a fixed offset.
  std::string good;
  {
    auto t = openTable(fs, path, {.clock = testClock(), .exclusive = true});
    appendRecord(*t, {{"CODE", "A"}});
    ASSERT_TRUE(t->createIndex(dir.file("H.NTX"), "CODE", keys).isOk());
  }
  {
    std::ifstream in(dir.file("H.NTX"), std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  struct Case {
    const char* what;
    std::size_t offset;
    std::string bytes;
    StatusCode code;
  };
  const Case cases[] = {
      {"relocated locks flag", 0, std::string("\x16\x00", 2), StatusCode::Unsupported},
      {"partial index flag", 0, std::string("\x0E\x00", 2), StatusCode::Unsupported},
      {"descending", 280, std::string("\x01", 1), StatusCode::Unsupported},
      {"root outside the file", 4, std::string("\x00\x40\x00\x00", 4), StatusCode::Corrupt},
      {"item size", 12, std::string("\x09\x00", 2), StatusCode::Corrupt},
      {"max items too large", 18, std::string("\x64\x00", 2), StatusCode::Corrupt},
      {"key of another width", 14, std::string("\x05\x00", 2), StatusCode::Corrupt},
  };
  for (const Case& c : cases) {
    // Every case starts from the good bytes, so only one field is wrong at a time.
    std::string bad = good;
    bad.replace(c.offset, c.bytes.size(), c.bytes);
    {
      std::ofstream out(dir.file("H.NTX"), std::ios::binary | std::ios::trunc);
      out << bad;
    }
    auto t = openTable(fs, path);
    auto order = t->openIndex(dir.file("H.NTX"), keys);
    // openIndex must fail with the case's code: Unsupported for the variants, Corrupt for headers
    // that contradict themselves or the file.
    EXPECT_EQ(order.status().code(), c.code) << c.what << ": " << order.status().message();
  }
}

TEST(NtxIndex, UniqueIndexKeepsTheFirstRecordOfEachKey) {
  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("Q.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 2, 0}}, testClock()));
  auto t = openTable(fs, path);
  // Records 1 to 3 hold B, A, B. The unique build keeps B from record 1, and A from record 2.
  for (const char* c : {"B", "A", "B"}) appendRecord(*t, {{"CODE", c}});
  ASSERT_TRUE(t->createIndex(dir.file("Q.NTX"), "CODE", keys, {.unique = true}).isOk());
  // Record 4 repeats A, which is already present, so it gets no entry. Record 5 adds the new key
  // C. Keys appear padded to width 2.
  appendRecord(*t, {{"CODE", "A"}});
  appendRecord(*t, {{"CODE", "C"}});
  EXPECT_EQ(entries(t->index(1)), (std::vector<Entry>{{"A ", 2}, {"B ", 1}, {"C ", 5}}));
}

}  // namespace
}  // namespace vemba::storage
