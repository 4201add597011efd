/*
 * Fills a screen's working values from the current record under "wdata": stored fields are copied,
 * merchant, seller and product names are looked up in their code tables, and weighing kinds then
 * go through WEIGHCALC for the computed figures. Kinds 7 and above take only date, time and amount
 * and skip the calculation.
 */
#include "tickets/RecordValues.h"

#include "base/Cp874.h"
#include "weighing/FieldRead.h"
#include "weighing/WeighCalc.h"

namespace vemba::tickets {
namespace {

// NAME of the code table open under `alias` when its current record holds `code`.
std::string nameFrom(storage::Workspace& ws, const char* alias, const std::string& code) {
  // Empty when the table is not open or the code is blank. If the current record already holds the
  // code (compared trimmed) its NAME is used; otherwise the code is sought in the index, which
  // moves that table's record pointer, and a table without an index gives empty.
  storage::Table* t = ws.find(alias);
  if (t == nullptr || text::trim(code).empty()) return {};
  if (text::trim(weighing::textOf(*t, "CODE")) != text::trim(code)) {
    // Not related (yet): look the code up in its index when it has one.
    if (t->orderCount() == 0 || !t->seek(code) || !t->found()) return {};
  }
  return weighing::textOf(*t, "NAME");
}

}  // namespace

void loadRecordValues(int kind, storage::Workspace& ws, weighing::WorkingValues& v,
                      const app::Settings& settings) {
  storage::Table* found = ws.find("wdata");
  if (found == nullptr) return;
  storage::Table& t = *found;
  auto date = [&t](const char* name) {
    auto d = weighing::fieldDate(t, name);
    return d ? *d : Date();
  };
  v.cTicket = weighing::textOf(t, "TICKET");
  v.cCompany = weighing::textOf(t, "COMPANY");
  v.cProduct = weighing::textOf(t, "PRODUCT");
  v.cRemark1 = weighing::textOf(t, "REMARK1");
  v.cRemark2 = weighing::textOf(t, "REMARK2");
  v.cComName = nameFrom(ws, "Company", v.cCompany);
  v.cProName = nameFrom(ws, "Product", v.cProduct);
  // Company and product names are loaded before this split, so receipt kinds get them too.
  if (kind >= 7) {
    v.cDate = date("DATE");
    v.cTime = weighing::textOf(t, "TIME");
    v.cAmount = weighing::numberOf(t, "AMOUNT");
    return;
  }
  v.cStat = weighing::textOf(t, "STAT");
  v.cTruck = weighing::textOf(t, "TRUCK");
  v.cFarmer = weighing::textOf(t, "FARMER");
  v.cFMname = weighing::textOf(t, "FMNAME");
  // A stored FMNAME is kept; only a blank one is filled, from the merchant table for kind 3 and
  // the seller table otherwise.
  if (text::trim(v.cFMname).empty()) {
    v.cFMname = nameFrom(ws, kind == 3 ? "Company" : "Farmer", v.cFarmer);
  }
  v.cRemark3 = weighing::textOf(t, "REMARK3");
  v.cDayin = date("DAYIN");
  v.cTmin = weighing::textOf(t, "TMIN");
  v.cWin = weighing::numberOf(t, "WIN");
  v.cDayOut = date("DAYOUT");
  v.cTmOut = weighing::textOf(t, "TMOUT");
  v.cWout = weighing::numberOf(t, "WOUT");
  v.cAdj_W = weighing::numberOf(t, "ADJ_W");
  v.cPrice = weighing::numberOf(t, "PRICE");
  v.cMove = weighing::numberOf(t, "MOVE");
  v.cScale = weighing::numberOf(t, "SCALE");
  v.cAdj_M = weighing::numberOf(t, "ADJ_M");
  // Runs last, once every field it reads is loaded.
  weighing::WEIGHCALC(kind, v, text::trim(v.cStat) == "2", weighing::amountRules(settings));
}

}  // namespace vemba::tickets
