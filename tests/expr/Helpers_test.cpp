/*
 * Checks the helpers from expr/Helpers.h on fixed inputs: zero padding, Thai month names and
 * Buddhist-era dates, month bounds, field splitting and the mark colour. Each test stands alone
 * and builds its dates through dmy.
 */
#include "expr/Helpers.h"

#include <gtest/gtest.h>

#include "base/Cp874.h"

namespace vemba::expr {
namespace {

// Takes day, month, year, which is the reverse of fromYmd's order, and dereferences the result, so
// every date passed here must exist.
Date dmy(int d, int m, int y) { return *Date::fromYmd(y, m, d); }

TEST(Helpers, ZeroKeepsTheRightmostDigitsOfTheWholePart) {
  EXPECT_EQ(ZERO(7, 6), "000007");
  EXPECT_EQ(ZERO(1234567, 6), "234567");
  // 12.9 gives "012" because the fraction is dropped rather than rounded before padding to width
  // 3.
  EXPECT_EQ(ZERO(12.9, 3), "012");
  EXPECT_EQ(ZERO(0, 2), "00");
  EXPECT_EQ(ZERO(5, 0), "");
}

TEST(Helpers, ThaiMonthNamesAndBuddhistEraDates) {
  EXPECT_EQ(MONTHNAME(2), text::th("กุมภาพันธ์"));
  EXPECT_EQ(MONTHNAME(0), "");
  // The year is shown in the Buddhist era, 2009 + 543 = 2552, after the Thai month name.
  EXPECT_EQ(BCYEAR(dmy(3, 7, 2009)), text::th("วันที่  03  กรกฎาคม  พ.ศ.2552"));
  EXPECT_EQ(BDYEAR(dmy(3, 7, 2009)), "03/07/2552");
  EXPECT_EQ(BDYEAR(dmy(31, 12, 1999)), "31/12/2542");
  EXPECT_EQ(BCYEAR(Date()), "");
}

TEST(Helpers, FirstAndLastDayOfTheMonth) {
  EXPECT_EQ(FIRSTDAY(dmy(15, 2, 2008)), dmy(1, 2, 2008));
  EXPECT_EQ(LASTDAY(dmy(15, 2, 2008)), dmy(29, 2, 2008));
  EXPECT_EQ(LASTDAY(dmy(10, 12, 2009)), dmy(31, 12, 2009));
  EXPECT_EQ(LASTDAY(dmy(1, 4, 2009)), dmy(30, 4, 2009));
  EXPECT_TRUE(LASTDAY(Date()).isEmpty());
}

TEST(Helpers, SplitTakesTheNthFieldAsNumberOrText) {
  // Field 2 is " 12kg ", which reads as the number 12 when no kind is given; a missing field, as
  // in the next case, gives 0.
  EXPECT_EQ(SPLIT("a, 12kg ,c", 2), Value::ofNumber(12));
  EXPECT_EQ(SPLIT("a,b", 3), Value::ofNumber(0));
  EXPECT_EQ(SPLIT("a; b", 2, ";", "C"), Value::ofText(" b"));
  EXPECT_EQ(SPLIT("a,b", 1, ",", "n"), Value::ofNumber(0));
  EXPECT_EQ(SPLIT("a,,c", 2, ",", "C"), Value::ofText(""));
  EXPECT_EQ(SPLIT("10::20", 2, "::"), Value::ofNumber(20));
}

TEST(Helpers, SelColorIsRedForMarkedRecords) {
  EXPECT_EQ(SELCOLOR(true), 255);
  EXPECT_EQ(SELCOLOR(false), 0);
}

}  // namespace
}  // namespace vemba::expr
