/*
 * Computes net weight, quantity, amount and totals, both for the screen's working values and for
 * the stored figures that postings and reports use.
 */
#include "weighing/WeighCalc.h"

#include <cmath>

namespace vemba::weighing {

double netWeight(double win, double wout) { return std::fabs(win - wout); }

double postedQuantity(int kind, double win, double wout, double adjW) {
  // Kind 4 keeps the sign. With WIN 8000, WOUT 10000 and ADJ_W 100 it posts −2100, where another
  // kind would post 1900.
  if (kind == 4) return win - wout - adjW;
  return netWeight(win, wout) - adjW;
}

double weighingAmount(double quantity, double price, const AmountRules& rules) {
  return XROUND(quantity * price / 1000, rules);
}

void WEIGHCALC(int kind, WorkingValues& v, bool showNet, const AmountRules& rules) {
  // When showNet is false, cNet is 0, so cQty becomes −cAdj_W.
  v.cNet = showNet ? netWeight(v.cWin, v.cWout) : 0;
  switch (kind) {
    case 1:
    case 3:
      v.cQty = v.cNet - v.cAdj_W;
      v.cAmount = weighingAmount(v.cQty, v.cPrice, rules);
      v.cTotal = v.cAmount - v.cAdj_M - v.cMove - v.cScale;
      break;
    case 2:
    case 4:
    case 5:
      v.cQty = v.cNet - v.cAdj_W;
      v.cTotal = v.cAdj_M + v.cMove + v.cScale;
      break;
    default:
      break;
  }
}

}  // namespace vemba::weighing
