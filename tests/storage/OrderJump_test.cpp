// Moving many entries at once in an order (a grid's jump far down a long table) lands where
// as many single steps land, from anywhere, in both directions and past either end, and a
// record's row counted from the index is the number of steps that reach it, whether the index
// is read through a shared mapping or through read and write calls.

#include "StorageTest.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

struct Place {
  std::uint32_t recno;
  bool bof;
  bool eof;
  bool operator==(const Place&) const = default;
};

Place placeOf(Table& t) { return {t.recNo(), t.bof(), t.eof()}; }

// Stands `k` single steps from the top (k = -1: on the blank record past the end).
void standAt(Table& t, long k) {
  if (k < 0) {
    VEMBA_ASSERT_OK(t.goBottom());
    VEMBA_ASSERT_OK(t.skip(1));
    return;
  }
  VEMBA_ASSERT_OK(t.goTop());
  for (long i = 0; i < k; ++i) VEMBA_ASSERT_OK(t.skip(1));
}

TEST(OrderJump, ManyStepsAtOnceLandWhereSingleStepsLand) {
  for (const bool views : {true, false}) {
    TempFolder dir;
    PosixFileSystem fs{PosixFileSystem::Options{.liveViews = views}};
    TestKeyCompiler keys;
    VEMBA_ASSERT_OK(Table::create(fs, dir.file("C.DBF"), weighingFields(), testClock()));
    auto t = openTable(fs, dir.file("C.DBF"));
    // Equal keys in runs, so that moves cross leaf pages, branch entries and equal keys.
    for (int r = 0; r < 1500; ++r)
      appendRecord(*t, {{"TRUCK", "K" + std::to_string(r * 7 % 300)}});
    auto order = t->createIndex(dir.file("C1.NTX"), "TRUCK", keys);
    ASSERT_TRUE(order.isOk()) << order.status().message();
    // Entries added after the build leave pages split and part full.
    for (int r = 0; r < 300; ++r)
      appendRecord(*t, {{"TRUCK", "K" + std::to_string(r * 13 % 300)}});
    VEMBA_ASSERT_OK(t->setOrder(*order));

    const struct {
      long from;  // single steps from the top; -1 the blank record past the end
      long n;
    } cases[] = {{0, 2},      {0, 1799},  {0, 1800},  {0, 5000}, {17, 40},  {17, 1000},
                 {900, -2},   {900, -899}, {900, -900}, {900, -901}, {1799, -1799},
                 {-1, -2},    {-1, -1800}, {-1, -1801}, {-1, 3},   {1500, 299}, {1500, 300}};
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(views ? "mapped" : "read/write") + ", from " +
                   std::to_string(c.from) + " by " + std::to_string(c.n));
      standAt(*t, c.from);
      for (long i = 0; i < std::labs(c.n) && !(c.n > 0 ? t->eof() : t->bof()); ++i)
        VEMBA_ASSERT_OK(t->skip(c.n > 0 ? 1 : -1));
      const Place stepped = placeOf(*t);
      standAt(*t, c.from);
      VEMBA_ASSERT_OK(t->skip(c.n));
      EXPECT_EQ(placeOf(*t), stepped) << "recno " << t->recNo();
    }
    // And the row of a record is counted from the index as the steps that reach it.
    for (long k : {0L, 1L, 45L, 46L, 47L, 900L, 1799L, -1L}) {
      standAt(*t, k);
      auto row = t->rowInOrder();
      ASSERT_TRUE(row.isOk()) << row.status().message();
      EXPECT_EQ(*row, static_cast<std::uint64_t>(k < 0 ? 1800 : k)) << "row " << k;
    }
  }
}

}  // namespace
}  // namespace vemba::storage
