#pragma once
// The working values of a transaction screen: one per field of the record being shown or
// entered, the computed figures, the formula results and the merchant's balance line. The
// weighing, money and stock screens bind their fields to these members; formulas, ticket forms
// and the audit trail read them by the same names (`cTicket`, `cWin` …) through
// publishWorkingValues. Texts are CP874.

#include <string>

#include "expr/Value.h"
#include "expr/Variables.h"
#include "base/Date.h"

namespace vemba::weighing {

// The entry step of a weighing screen (`cStep`).
enum class Step { Browse = 0, WeighIn = 1, WeighOut = 2, Edit = 3 };

struct WorkingValues {
  // The record's fields.
  std::string cTicket;
  std::string cTruck;
  std::string cCompany, cComName;  // merchant (kind 3: the buyer) and its name
  std::string cFarmer, cFMname;    // seller code and name (kind 1 farmer, kind 3 merchant)
  std::string cProduct, cProName;
  std::string cRemark1, cRemark2, cRemark3;
  Date cDayin;
  std::string cTmin;
  double cWin = 0;
  Date cDayOut;
  std::string cTmOut;
  double cWout = 0;
  double cAdj_W = 0;  // weight deduction, kg
  double cPrice = 0;  // baht per 1,000 kg
  double cMove = 0, cScale = 0, cAdj_M = 0;  // unloading fee, weighing fee, other deduction
  // Money and stock documents (kinds 7-9): date and time; cAmount holds their amount.
  Date cDate;
  std::string cTime;

  // Computed (never stored).
  double cNet = 0, cQty = 0, cAmount = 0, cTotal = 0;
  // Results of the free formulas Var1-Var3 (of any kind; empty until a formula fills them).
  expr::Value cVar1, cVar2, cVar3;

  // The merchant's balance line.
  double cMoney = 0, cStock = 0, cAver = 0, cAver2 = 0;
  std::string cSayStat = std::string(100, ' ');

  // The screen's own values.
  Step cStep = Step::Browse;
  long cPos = -1;          // the record to return to on cancel; -1 none
  std::string cStat;       // state text
  std::string cRecP;       // "Rec.:" position "/" count
  std::string cTrk = std::string(20, ' ');  // the plate typed at the truck prompt
  int cTrusLevel = 0;      // the user's level of the screen's right, 0-9
};

// Declares every member above in `scope` under its name (case is ignored when formulas read
// them), linked so that expressions read the current values. `cStep`, `cPos`, `cTrusLevel` read
// as numbers and `cVar1`-`cVar3` as the value they hold; those are read-only in the scope.
// REQUIRES: `values` outlives the scope's use.
void publishWorkingValues(WorkingValues& values, expr::Variables& scope);

}  // namespace vemba::weighing
