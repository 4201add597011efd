/*
 * Tests the trail of routine frames that the error report reads. A TrailFrame registers a routine
 * for as long as it is alive, along with references to its params and locals and the line it is
 * at. readTrail lists the open frames innermost first and formats each value with a type letter as
 * it stands when read.
 */
#include "errors/Trail.h"

#include <gtest/gtest.h>

namespace vemba::errors {
namespace {

// Registers one value of each kind the trail formats, and reads the trail while this frame is
// still open.
std::vector<TrailSnapshot> inner(const std::string& ticket) {
  TrailFrame trail("PROCSAVE1");
  double net = 1500.5;
  bool saved = false;
  const Date day = *Date::fromYmd(2026, 3, 2);
  std::vector<int> rows(3);
  trail.param("cTicket", ticket).local("nNet", net).local("lSaved", saved).local("dDate", day);
  trail.local("aRows", rows).object("oGrid", "BrowseGrid");
  trail.at(42);
  return readTrail();
}

TEST(Trail, ListsTheRoutinesInnermostFirstWithTheirValues) {
  TrailFrame outer("TRKPROC1");
  const auto trail = inner("000123");
  ASSERT_EQ(trail.size(), 2u);
  EXPECT_EQ(trail[0].routine, "PROCSAVE1");
  EXPECT_EQ(trail[0].line, 42);
  // Only the base name of the source file is kept.
  EXPECT_EQ(trail[0].file, "Trail_test.cpp");
  EXPECT_EQ(trail[1].routine, "TRKPROC1");

  const auto& v = trail[0].values;
  ASSERT_EQ(v.size(), 6u);
  struct Expected {
    bool param;
    const char* name;
    char type;
    const char* text;
  };
  // Text values are quoted, logicals show as .F., arrays show their length and objects their class
  // name.
  const Expected expected[] = {
      {true, "cTicket", 'C', "\"000123\""}, {false, "nNet", 'N', "1500.5"},
      {false, "lSaved", 'L', ".F."},        {false, "dDate", 'D', "02/03/2026"},
      {false, "aRows", 'A', "Len: 3"},      {false, "oGrid", 'O', "Class: BrowseGrid"},
  };
  for (std::size_t i = 0; i < v.size(); ++i) {
    EXPECT_EQ(v[i].param, expected[i].param) << i;
    EXPECT_EQ(v[i].name, expected[i].name) << i;
    EXPECT_EQ(v[i].shown.type, expected[i].type) << i;
    EXPECT_EQ(v[i].shown.text, expected[i].text) << i;
  }
}

TEST(Trail, ReadsValuesAsTheyAreWhenTheReportIsMade) {
  TrailFrame trail("COUNTER");
  int count = 1;
  // The frame holds a reference to count, not a copy, so the change to 7 is what the trail
  // reports.
  trail.local("nCount", count);
  count = 7;
  EXPECT_EQ(readTrail()[0].values[0].shown.text, "7");
}

TEST(Trail, FramesCloseWhenTheirRoutineReturnsAndTheListIsLimited) {
  EXPECT_TRUE(readTrail().empty());
  {
    TrailFrame a("A");
    { TrailFrame b("B"); }
    ASSERT_EQ(readTrail().size(), 1u);
    EXPECT_EQ(readTrail()[0].routine, "A");
  }
  EXPECT_TRUE(readTrail().empty());

  std::vector<std::unique_ptr<TrailFrame>> deep;
  for (int i = 0; i < 80; ++i) deep.push_back(std::make_unique<TrailFrame>("DEEP"));
  // 80 open frames are listed as only 72, so the list has a limit.
  EXPECT_EQ(readTrail().size(), 72u);
  while (!deep.empty()) deep.pop_back();  // innermost first
  EXPECT_TRUE(readTrail().empty());
}

}  // namespace
}  // namespace vemba::errors
