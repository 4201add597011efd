#pragma once
// The merchant balances screen and its editor as windows (`COMSTATUS`, `COMSTATEDIT`).

#include "accounts/BalanceEditor.h"
#include "accounts/BalanceScreen.h"
#include "yard/CodePicker.h"
#include "app/Services.h"

namespace vemba::accounts {

// `COMSTATUS`(level): opens `Company` and `status` and shows the balances dialog until it is
// closed, then closes every table. `level` is the signed-in user's level of right 10;
// `pickers` makes the picker of the merchant field (required).
void COMSTATUS(int level, app::Services& services, const yard::CodePickers& pickers);

// The dialog over an opened screen; returns when it has closed. For COMSTATUS and for tests.
void showBalances(BalanceScreen& screen, yard::CodePicker& picker);

// `COMSTATEDIT`: the editor dialog for a new row (`isNew`) or the highlighted one.
void COMSTATEDIT(BalanceScreen& screen, yard::CodePicker& picker, bool isNew);

}  // namespace vemba::accounts
