/*
 * Registers each working value in a formula scope under its own name, so formulas, ticket forms
 * and the audit trail read the screen's current figures rather than copies taken at some earlier
 * moment. Most members are linked by address. The rest go through lambdas that convert or copy the
 * value on each read.
 */
#include "weighing/WorkingValues.h"

namespace vemba::weighing {

void publishWorkingValues(WorkingValues& v, expr::Variables& scope) {
  scope.link("cTicket", &v.cTicket);
  scope.link("cTruck", &v.cTruck);
  scope.link("cCompany", &v.cCompany);
  scope.link("cComName", &v.cComName);
  scope.link("cFarmer", &v.cFarmer);
  scope.link("cFMname", &v.cFMname);
  scope.link("cProduct", &v.cProduct);
  scope.link("cProName", &v.cProName);
  scope.link("cRemark1", &v.cRemark1);
  scope.link("cRemark2", &v.cRemark2);
  scope.link("cRemark3", &v.cRemark3);
  scope.link("cDayin", &v.cDayin);
  scope.link("cTmin", &v.cTmin);
  scope.link("cWin", &v.cWin);
  scope.link("cDayOut", &v.cDayOut);
  scope.link("cTmOut", &v.cTmOut);
  scope.link("cWout", &v.cWout);
  scope.link("cAdj_W", &v.cAdj_W);
  scope.link("cPrice", &v.cPrice);
  scope.link("cMove", &v.cMove);
  scope.link("cScale", &v.cScale);
  scope.link("cAdj_M", &v.cAdj_M);
  scope.link("cDate", &v.cDate);
  scope.link("cTime", &v.cTime);
  scope.link("cNet", &v.cNet);
  scope.link("cQty", &v.cQty);
  scope.link("cAmount", &v.cAmount);
  scope.link("cTotal", &v.cTotal);
  // These lambdas return a copy of the held value on each read, so a formula sees whatever
  // Var1-Var3 last computed but cannot assign to them.
  scope.link("cVar1", [&v] { return v.cVar1; });
  scope.link("cVar2", [&v] { return v.cVar2; });
  scope.link("cVar3", [&v] { return v.cVar3; });
  scope.link("cMoney", &v.cMoney);
  scope.link("cStock", &v.cStock);
  scope.link("cAver", &v.cAver);
  scope.link("cAver2", &v.cAver2);
  scope.link("cSayStat", &v.cSayStat);
  // The step is read as its enum number: Browse 0, WeighIn 1, WeighOut 2, Edit 3. While weighing
  // out, a formula sees 2.
  scope.link("cStep", [&v] { return expr::Value::ofNumber(static_cast<double>(v.cStep)); });
  // A formula reads -1 when there is no record to return to.
  scope.link("cPos", [&v] { return expr::Value::ofNumber(static_cast<double>(v.cPos)); });
  scope.link("cStat", &v.cStat);
  scope.link("cRecP", &v.cRecP);
  scope.link("cTrk", &v.cTrk);
  // The right's level 0-9 is converted from int to a formula number on each read.
  scope.link("cTrusLevel", [&v] { return expr::Value::ofNumber(v.cTrusLevel); });
}

}  // namespace vemba::weighing
