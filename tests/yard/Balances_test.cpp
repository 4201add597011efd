#include "yard/Balances.h"

#include <gtest/gtest.h>

namespace vemba::yard {
namespace {

TEST(Balances, MoneyAndStockAddWhatCameInAndTakeWhatWasCharged) {
  StatusColumns s;
  s.M_BEG = 100000;
  s.M_IN = 5000;
  s.M_TRN = 2000;
  s.M_OUT = 1000;
  s.M_BUY = 55530;
  s.M_MOV = 220;
  s.M_SCL = 40;
  s.M_OTH = 10;
  s.M_SER = 5;
  s.M_INT = 1.25;
  EXPECT_DOUBLE_EQ(moneyBalance(s), 100000 + 5000 + 2000 - 1000 - 55530 - 220 - 40 - 10 - 5 - 1.25);

  s.P_BEG = 1000;
  s.P_IN = 12340;
  s.P_TRN = -500;
  s.P_MOV = 300;
  s.P_INC = 200;
  s.P_OUT = 4000;
  s.P_ADJ = -40;
  EXPECT_DOUBLE_EQ(stockBalance(s), 1000 + 12340 - 500 + 300 + 200 - 4000 - 40);
}

TEST(Balances, AveragePricesAreBahtPerTonneAndZeroWithoutQuantity) {
  StatusColumns s;
  EXPECT_EQ(averagePurchasePrice(s), 0);
  EXPECT_EQ(averageTransferPrice(s), 0);
  s.M_BUY = 55530;
  s.P_IN = 12340;
  EXPECT_DOUBLE_EQ(averagePurchasePrice(s), 4500);
  // The seller's side of a transfer: money in, stock out; the price is never negative.
  s.M_TRN = 9000;
  s.P_TRN = -2000;
  EXPECT_DOUBLE_EQ(averageTransferPrice(s), 4500);
  s.P_IN = -5;  // a reversal that overshot: no purchase price from a negative quantity
  EXPECT_EQ(averagePurchasePrice(s), 0);
}

}  // namespace
}  // namespace vemba::yard
