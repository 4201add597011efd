// The computed figures of a weighing, on working values and on stored fields.

#include "weighing/WeighCalc.h"

#include <gtest/gtest.h>

namespace vemba::weighing {
namespace {

const AmountRules kTwoDecimals{2, true};

TEST(Weighcalc, BuyInTicketAgreesToTheSatang) {
  WorkingValues v;
  v.cWin = 12340;
  v.cWout = 4120;
  v.cAdj_W = 220;
  v.cPrice = 4500;
  v.cMove = 100;
  v.cScale = 40;
  v.cAdj_M = 10.5;
  WEIGHCALC(1, v, true, kTwoDecimals);
  EXPECT_EQ(v.cNet, 8220);
  EXPECT_EQ(v.cQty, 8000);
  EXPECT_DOUBLE_EQ(v.cAmount, 36000.00);
  EXPECT_DOUBLE_EQ(v.cTotal, 36000 - 10.5 - 100 - 40);

  v.cWin = 1001;
  v.cWout = 0;
  v.cAdj_W = 0;
  v.cPrice = 12.5;
  WEIGHCALC(3, v, true, kTwoDecimals);
  EXPECT_DOUBLE_EQ(v.cAmount, 12.51);  // 12.5125
}

TEST(Weighcalc, EachKindComputesItsOwnFigures) {
  struct Case {
    int kind;
    bool showNet;
    double net, qty, amount, total;
  };
  // Weigh-in 9,000, weigh-out 15,000 (a truck that loads), deduction 100, price 5,000,
  // fees 30 + 20 + 5.
  const Case cases[] = {
      {1, true, 6000, 5900, 29500, 29500 - 55},
      {1, false, 0, -100, -500, -500 - 55},  // waiting: no net weight, even with both weights
      {2, true, 6000, 5900, -1, 55},         // -1: the amount is not computed
      {4, true, 6000, 5900, -1, 55},
      {5, true, 6000, 5900, -1, 55},
      {6, true, 6000, -1, -1, -1},           // only the net weight
  };
  for (const auto& c : cases) {
    WorkingValues v;
    v.cWin = 9000;
    v.cWout = 15000;
    v.cAdj_W = 100;
    v.cPrice = 5000;
    v.cMove = 30;
    v.cScale = 20;
    v.cAdj_M = 5;
    v.cQty = v.cAmount = v.cTotal = -1;
    WEIGHCALC(c.kind, v, c.showNet, kTwoDecimals);
    EXPECT_EQ(v.cNet, c.net) << "kind " << c.kind;
    EXPECT_EQ(v.cQty, c.qty) << "kind " << c.kind;
    EXPECT_DOUBLE_EQ(v.cAmount, c.amount) << "kind " << c.kind;
    EXPECT_DOUBLE_EQ(v.cTotal, c.total) << "kind " << c.kind;
  }
}

TEST(PostedQuantity, DryingOnHireKeepsTheSignOfTheWeighing) {
  EXPECT_EQ(postedQuantity(4, 9000, 15000, 100), -6100);  // heavier out: produce taken away
  EXPECT_EQ(postedQuantity(4, 15000, 9000, 100), 5900);
  for (int kind : {1, 2, 3, 5, 6}) EXPECT_EQ(postedQuantity(kind, 9000, 15000, 100), 5900);
  EXPECT_DOUBLE_EQ(weighingAmount(8000, 4600, kTwoDecimals), 36800);
  EXPECT_DOUBLE_EQ(weighingAmount(-6100, 1000, kTwoDecimals), -6100);
}

}  // namespace
}  // namespace vemba::weighing
