// The daily charges: the brackets of the interest in both modes, the rounding of each part, the
// service charge and the balance that bears interest.

#include "close/Charges.h"

#include <gtest/gtest.h>

#include "app/ConfigFile.h"
#include "app/Settings.h"
#include "support/TempFolder.h"

namespace vemba::close {
namespace {

const weighing::AmountRules kTwoDecimals{2, true};

InterestTerms defaults(const char* mode) {
  return {mode, {100000, 200000, 500000, 1000000}, {0.1, 0.2, 0.3, 0.4, 0.5}};
}

TEST(Charges, InterestByBracketInBothModes) {
  struct Case {
    const char* mode;
    double owed;
    double interest;
  };
  const Case cases[] = {
      // 50,000 × 0.3% + 100,000 × 0.2% + 100,000 × 0.1%
      {"S", 250000, 450},
      {"F", 250000, 750},
      // every bracket test is "greater than": exactly at a limit stays below it
      {"S", 100000, 100},
      {"F", 100000, 100},
      {"F", 100000.01, 200},
      {"S", 100000.01, 100},  // 0.01 × 0.2% rounds to nothing
      {"S", 1500000, 100 + 200 + 900 + 2000 + 2500},
      {"F", 1500000, 7500},
      // each part is rounded by itself: 0.005 above limit 1 and 100,000 below it
      {"S", 100002.5, 100.01},
      {"S", 0, 0},
      {"S", -10, 0},
      {"", 250000, 750},  // any mode other than "S…" is one rate
      {"Step", 250000, 450},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(interest(c.owed, defaults(c.mode), kTwoDecimals), c.interest)
        << c.mode << " " << c.owed;
  }
}

TEST(Charges, ServiceChargeIsRoundedAndOnlyOnPositiveQuantities) {
  EXPECT_DOUBLE_EQ(serviceCharge(12345, 0.1, kTwoDecimals), 1.23);
  EXPECT_DOUBLE_EQ(serviceCharge(12345, 0.1, {3, true}), 1.235);
  EXPECT_DOUBLE_EQ(serviceCharge(8000, 2.5, kTwoDecimals), 20);
  EXPECT_DOUBLE_EQ(serviceCharge(0, 0.1, kTwoDecimals), 0);
  EXPECT_DOUBLE_EQ(serviceCharge(-500, 0.1, kTwoDecimals), 0);
}

TEST(Charges, TheSwitchChoosesTheBalanceThatBearsInterest) {
  // brought forward 1,000 in credit, the day's purchases take it to −5,000 before a service
  // charge of 20
  EXPECT_DOUBLE_EQ(interestBase("1", 1000, -5000, 20), -5020);
  EXPECT_DOUBLE_EQ(interestBase("2", 1000, -5000, 20), 1000);  // no interest, whatever the day did
  EXPECT_DOUBLE_EQ(interestBase("2", -300, 5000, 20), -300);
  EXPECT_DOUBLE_EQ(interestBase("0", 1000, -5000, 20), -5000);
  EXPECT_DOUBLE_EQ(interestBase("", 1000, -5000, 20), -5000);
}

TEST(Charges, SystemTermsComeFromTheSettingsDefaults) {
  const ::vemba::testing::TempFolder folder("vemba-charges");
  app::ConfigFile file(folder / "VEMBA.INI");
  const app::Settings settings = app::readSettings(file, *Date::fromYmd(2026, 3, 2));
  const InterestTerms terms = systemTerms(settings);
  EXPECT_EQ(terms.mode, "S");
  EXPECT_EQ(terms.limits, (std::array<double, 4>{100000, 200000, 500000, 1000000}));
  EXPECT_EQ(terms.rates, (std::array<double, 5>{0.1, 0.2, 0.3, 0.4, 0.5}));
  EXPECT_DOUBLE_EQ(interest(250000, terms, weighing::amountRules(settings)), 450);
}

}  // namespace
}  // namespace vemba::close
