#pragma once
// The computed figures of a weighing: net weight, quantity, amount and total, from the working
// values (`WEIGHCALC`) or from a stored record (the postings, the credit warning, reports).
// Weights are whole kilograms, prices baht per 1,000 kg, money baht.

#include "weighing/Rounding.h"
#include "weighing/WorkingValues.h"

namespace vemba::weighing {

// |weigh-in − weigh-out|.
double netWeight(double win, double wout);

// The quantity a stored weighing of `kind` posts: net weight less the deduction, except that
// kind 4 (drying on hire) posts the signed WIN − WOUT − ADJ_W (produce brought counts plus,
// produce taken away minus).
double postedQuantity(int kind, double win, double wout, double adjW);

// quantity × price / 1000, rounded by XROUND.
double weighingAmount(double quantity, double price, const AmountRules& rules);

// `WEIGHCALC` for kind 1-6 on the working values. `showNet`: the screen is weighing out or
// the record is completed; otherwise the net weight is 0 (a waiting ticket shows no net even
// with both weights filled). Kinds 1 and 3 compute quantity, amount and the total left for the
// seller (amount less the other deduction and the two fees); kinds 2, 4 and 5 quantity and the
// total of the fees charged; kind 6 only the net weight.
void WEIGHCALC(int kind, WorkingValues& values, bool showNet, const AmountRules& rules);

}  // namespace vemba::weighing
