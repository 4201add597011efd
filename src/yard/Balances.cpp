/*
 * Derives a merchant's money and stock balances and its average prices from the columns of one
 * status row. Each function reads only its argument.
 */
#include "yard/Balances.h"

#include <cmath>

namespace vemba::yard {

double moneyBalance(const StatusColumns& s) {
  return s.M_BEG + s.M_IN + s.M_TRN - s.M_OUT - s.M_BUY - s.M_MOV - s.M_SCL - s.M_OTH - s.M_SER -
         s.M_INT;
}

double stockBalance(const StatusColumns& s) {
  return s.P_BEG + s.P_IN + s.P_TRN + s.P_MOV + s.P_INC - s.P_OUT + s.P_ADJ;
}

double averagePurchasePrice(const StatusColumns& s) {
  // The stock column is in kilograms, so multiplying by 1000 gives baht per tonne. For example,
  // 250000 baht over 20000 kg gives 12500.
  return s.P_IN > 0 ? s.M_BUY * 1000 / s.P_IN : 0;
}

double averageTransferPrice(const StatusColumns& s) {
  return s.P_TRN != 0 ? std::fabs(s.M_TRN * 1000 / s.P_TRN) : 0;
}

}  // namespace vemba::yard
