#pragma once
// The credit warning of the buy-in and sale-transfer screens (`CRCHECK`): would this purchase
// take the merchant's money balance below the credit line?

#include "weighing/WeighingContext.h"

namespace vemba::weighing {

// For the merchant `cCompany` (the buyer in kind 3), looked up in the company table ("Company",
// field CREDIT, LOCK): nothing to check when the merchant is not found, its credit line is
// negative (no limit), the screen is weighing in, or a waiting record is being edited.
// Otherwise the change is −cAmount plus, for a completed record being edited, the amount it
// stored (XROUND((|WIN − WOUT| − ADJ_W) × PRICE / 1000)); when the balance last shown
// (`cMoney`) plus the change falls below −CREDIT it shows "ยอดเงินคงค้างเกินวงเงิน" and the
// result is false when the merchant's LOCK is "Y". True in every other case. Selects wdata
// again.
bool CRCHECK(WeighingContext& context);

}  // namespace vemba::weighing
