/*
 * Checks the record seal: a checksum that adds up the character codes of the text forms of nine
 * ticket fields, makeSeal turning that sum and two more numbers into three stored values, and
 * sealHolds testing a sum against them. The tests trace the sum for a blank record, show that each
 * sealed field and the third value are covered, and bound what a seal can reach.
 */
#include "yard/RecordSeal.h"

#include <gtest/gtest.h>

#include <functional>

namespace vemba::yard {
namespace {

SealedFields completedTicket() {
  SealedFields f;
  f.stat = "2";
  f.truck = "80-1234             ";
  f.ticket = "000123";
  f.dayin = *Date::fromYmd(2026, 3, 2);
  f.tmin = "06:30:00";
  f.win = 12340;
  f.dayout = *Date::fromYmd(2026, 3, 2);
  f.tmout = "07:10:05";
  f.wout = 4120;
  return f;
}

TEST(RecordSeal, ChecksumSumsTheTextFormsOfTheNineFields) {
  SealedFields f;  // everything empty: blanks in the dates, two blank weights
  f.stat = "1";
  // "1" + 2 x "  /  /    " + 2 x "     0"
  const std::int64_t expected = '1' + 2 * (8 * ' ' + 2 * '/') + 2 * (5 * ' ' + '0');
  // With '1' = 49, ' ' = 32, '/' = 47 and '0' = 48 this is 49 + 2 × 350 + 2 × 208 = 1165; the
  // empty text fields add nothing.
  EXPECT_EQ(sealChecksum(f), expected);
}

TEST(RecordSeal, AFreshSealVerifiesAndAnEditOfASealedFieldBreaksIt) {
  const SealedFields f = completedTicket();
  const auto seal = makeSeal(sealChecksum(f), 40000, 25805);
  // data2 is the sum of the last two arguments, 40000 + 25805 = 65805, and 65805 % 81 = 33 is what
  // goes into data3.
  EXPECT_EQ(seal.data2, 65805);
  EXPECT_EQ(seal.data3, seal.data1 + 65805 % 81 + kSealConstant);
  EXPECT_TRUE(sealHolds(sealChecksum(f), seal.data1, seal.data2, seal.data3));

  // Each of the nine fields changed on its own breaks the seal.
  const std::function<void(SealedFields&)> edits[] = {
      [](SealedFields& r) { r.stat = "1"; },
      [](SealedFields& r) { r.truck[0] = '9'; },
      [](SealedFields& r) { r.ticket = "000124"; },
      [](SealedFields& r) { r.dayin = r.dayin.addDays(1); },
      [](SealedFields& r) { r.tmin = "06:30:01"; },
      [](SealedFields& r) { r.win = 12350; },
      [](SealedFields& r) { r.dayout = Date(); },
      [](SealedFields& r) { r.tmout = "07:10:06"; },
      [](SealedFields& r) { r.wout = 4121; },
  };
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    SealedFields edited = f;
    edits[i](edited);
    EXPECT_FALSE(sealHolds(sealChecksum(edited), seal.data1, seal.data2, seal.data3)) << i;
  }
  // A tampered key does not verify either.
  EXPECT_FALSE(sealHolds(sealChecksum(f), seal.data1, seal.data2, seal.data3 + 1));
}

TEST(RecordSeal, SealValuesFitTheirFields) {
  SealedFields f = completedTicket();
  f.truck = std::string(20, '\xFB');  // the largest byte values a field can hold
  const auto seal = makeSeal(sealChecksum(f), 65535, 86399);
  // data3 adds a remainder below 81 and kSealConstant to data1, so the two bounds go together.
  EXPECT_LT(seal.data1, kSealModulus);
  EXPECT_LT(seal.data3, kSealModulus + 81 + kSealConstant);
}

}  // namespace
}  // namespace vemba::yard
