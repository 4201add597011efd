/*
 * Checks that parseMoment reads "year-month-day hour:minute:second" or a bare date (time then 0),
 * and returns nothing for an impossible day, a slash-separated date or hour 24.
 */
#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace vemba::platform {
namespace {

TEST(Clock, PinnedMomentsAreReadAndBadOnesRefused) {
  const auto at = parseMoment("2026-03-02 06:30:00");
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(at->date.toDmy(), "02/03/2026");
  EXPECT_EQ(at->timeText(), "06:30:00");
  EXPECT_EQ(parseMoment("2026-03-02")->secondsOfDay, 0);
  EXPECT_FALSE(parseMoment("2026-02-30 00:00:00").has_value());
  EXPECT_FALSE(parseMoment("02/03/2026").has_value());
  EXPECT_FALSE(parseMoment("2026-03-02 24:00:00").has_value());
}

}  // namespace
}  // namespace vemba::platform
