// The rounding and deduction helpers, called from C++ and from formulas by the same names.

#include "weighing/Rounding.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Settings.h"
#include "expr/Expression.h"
#include "weighing/ProgramFunctions.h"

namespace vemba::weighing {
namespace {

// Each case rounds the magnitude and puts the sign back afterwards, so -0.125 goes to -0.13 under
// half-up. The two rules differ only on an exact half. For example, 12.5125 × 100 is 1251.25,
// which is below the half, so both rules give 12.51.
TEST(Xround, RoundsTheMagnitudeByTheConfiguredRule) {
  struct Case {
    double value;
    int decimals;
    bool halfUp;
    double expected;
  };
  const Case cases[] = {
      {12.5125, 2, true, 12.51},   // 1,001 kg at 12.5 per 1,000 kg
      {12.5125, 2, false, 12.51},
      {0.125, 2, true, 0.13},      // an exact half
      {0.125, 2, false, 0.12},
      {-2.675, 2, true, -2.68},    // held as -2.67499999…: the sign goes on after rounding
      {-2.675, 2, false, -2.67},
      {-0.125, 2, true, -0.13},
      {1.115, 2, false, 1.11},     // held as 1.11500000000000000…01: still an exact half
      {36000, 2, true, 36000},
      {0.29, 2, true, 0.29},       // 0.29 × 100 is 28.999…: no cut to 0.28
      {2.5, 0, true, 3},
      {2.5, 0, false, 2},
      {2.51, 0, false, 3},
      {1234.5678, 3, true, 1234.568},
      {0, 2, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(XROUND(c.value, c.decimals, c.halfUp), c.expected)
        << c.value << " to " << c.decimals << (c.halfUp ? " Y" : " N");
  }
}

// Quarters with ties going down: 10.125 lies midway between 10.00 and 10.25 and gives 10.00, and
// 10.375 gives 10.25. A negative value such as -3.3 comes back unchanged.
TEST(Stang, RoundsBahtToQuartersWithTiesDown) {
  const std::pair<double, double> cases[] = {
      {10.125, 10.00}, {10.13, 10.25}, {10.9, 11.00}, {10, 10},    {10.375, 10.25},
      {10.376, 10.5},  {10.625, 10.5}, {10.7, 10.75}, {10.875, 10.75}, {0.01, 0},
      {-3.3, -3.3},    {0, 0}};
  for (const auto& [value, expected] : cases) EXPECT_DOUBLE_EQ(STANG(value), expected) << value;
}

// Percent terms are taken from what is left after the earlier terms: 10%10% on 100 is 10 + 9 = 19,
// and 50%50% on 200 is 100 + 50 = 150. Plain numbers add, and a minus sign only separates terms,
// so 5-3 gives 8. Other characters are skipped.
TEST(Disc, TakesTheChainOfDeductionsOffTheValue) {
  struct Case {
    double value;
    const char* chain;
    double expected;
  };
  const Case cases[] = {
      {100, "10%5", 15},  {100, "10%+5", 15}, {100, "5+3", 8},      {100, "10%10%", 19},
      {100, "", 0},       {100, "  ", 0},     {100, "5-3", 8},      {100, "2.5%", 2.5},
      {200, "50%50%", 150}, {100, "%", 0},    {100, "x7y", 7},      {100, " 10% ", 10},
  };
  // A tolerance rather than an exact compare, since percentage steps on doubles need not land
  // exactly.
  for (const auto& c : cases) {
    EXPECT_NEAR(DISC(c.value, c.chain), c.expected, 1e-9) << c.value << " " << c.chain;
  }
}

// The helpers as formulas call them, with the settings of the moment.
TEST(ProgramFunctions, OfferTheHelpersToFormulasUnderTheSettingsInForce) {
  // CAMTFIX gives the default decimals and CDECCOR picks the half-up rule.
  app::Settings settings;
  settings.CAMTFIX = 2;
  settings.CDECCOR = "Y";
  const expr::FunctionRegistry functions = programFunctions(settings);
  // Only the function registry is supplied; formulas here reach no table.
  const expr::Environment env{nullptr, {}, &functions, nullptr};
  auto value = [&](const char* text) {
    auto e = expr::Expression::compile(text, env);
    EXPECT_TRUE(e.isOk()) << text << ": " << e.status().message();
    auto v = e->evaluate();
    EXPECT_TRUE(v.isOk()) << text << ": " << v.status().message();
    return v->number();
  };
  EXPECT_DOUBLE_EQ(value("XROUND(0.125, 2)"), 0.13);
  EXPECT_DOUBLE_EQ(value("XROUND(0.125)"), 0.13);  // decimals from [Misc] Decimal
  // The lower-case name resolves as well.
  EXPECT_DOUBLE_EQ(value("stang(10.13)"), 10.25);
  EXPECT_DOUBLE_EQ(value("DISC(100, \"10%5\")"), 15);

  // The registry was built before this change, so the helpers read the settings when called. With
  // 1 decimal and no half-up, 0.25 × 10 = 2.5 is a tie and goes down to 0.2.
  settings.CDECCOR = "N";
  settings.CAMTFIX = 1;
  EXPECT_DOUBLE_EQ(value("XROUND(0.125, 2)"), 0.12);
  EXPECT_DOUBLE_EQ(value("XROUND(0.25)"), 0.2);

  // A wrong argument type, a missing chain or 11 decimals must fail, either at compile or at
  // evaluation.
  for (const char* bad : {"XROUND(\"a\", 2)", "DISC(100)", "XROUND(1, 11)"}) {
    auto e = expr::Expression::compile(bad, env);
    const bool fails = !e.isOk() || !e->evaluate().isOk();
    EXPECT_TRUE(fails) << bad;
  }
}

}  // namespace
}  // namespace vemba::weighing
