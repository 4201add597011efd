/*
 * Tests Date. parseDmy reads day/month/year texts into an optional and refuses impossible days,
 * while a blank text gives the empty Date. The empty Date prints as blanks, sorts before real
 * dates and stays empty under addDays. Day arithmetic crosses month, year and leap-day boundaries.
 */
#include "base/Date.h"

#include <gtest/gtest.h>

namespace vemba {
namespace {

TEST(Date, ReadsDayMonthYearTexts) {
  struct Case {
    const char* text;
    const char* ymd;  // nullptr = not a date
  };
  // Two-digit years pivot: 69 reads as 2069 and 70 as 1970. 29/02 is kept in 2008 but refused in
  // 2009, and a one-digit day or month is accepted.
  const Case cases[] = {
      {"03/07/2009", "20090703"}, {"29/02/2008", "20080229"}, {"29/02/2009", nullptr},
      {"01/01/69", "20690101"},   {"31/12/70", "19701231"},   {"5/1/2026", "20260105"},
      {"  /  /    ", "        "}, {"", "        "},            {"aa/01/2020", nullptr},
      {"32/01/2020", nullptr},    {"01/13/2020", nullptr},
  };
  for (const auto& c : cases) {
    const auto d = Date::parseDmy(c.text);
    if (c.ymd == nullptr) {
      EXPECT_FALSE(d.has_value()) << c.text;
    } else {
      ASSERT_TRUE(d.has_value()) << c.text;
      EXPECT_EQ(d->toYmd(), c.ymd) << c.text;
    }
  }
}

TEST(Date, EmptyDateIsBlankAndSortsFirst) {
  const Date empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.toDmy(), "  /  /    ");
  EXPECT_EQ(empty.toYmd(), "        ");
  // Even year 1 sorts after the empty Date, so an empty date comes first in any ordering of dates.
  EXPECT_LT(empty, *Date::fromYmd(1, 1, 1));
  EXPECT_TRUE(empty.addDays(5).isEmpty());
  EXPECT_EQ(Date::parseYmd("        "), Date());
}

TEST(Date, DayArithmeticCrossesMonthsYearsAndLeapDays) {
  const auto d = *Date::fromYmd(2008, 2, 28);
  EXPECT_EQ(d.addDays(1).toDmy(), "29/02/2008");
  EXPECT_EQ(d.addDays(2).toDmy(), "01/03/2008");
  EXPECT_EQ(Date::fromYmd(2009, 12, 31)->addDays(1).toDmy(), "01/01/2010");
  // 2009 is not a leap year, so the span from 1 January 2009 to 1 January 2010 counts 365 days.
  EXPECT_EQ(Date::fromYmd(2010, 1, 1)->daysSince(*Date::fromYmd(2009, 1, 1)), 365);
  // dayOfWeek numbers Saturday as 7.
  EXPECT_EQ(Date::fromYmd(2026, 12, 12)->dayOfWeek(), 7);  // a Saturday
  EXPECT_EQ(Date::parseYmd("20090703")->toDmy(), "03/07/2009");
}

}  // namespace
}  // namespace vemba
