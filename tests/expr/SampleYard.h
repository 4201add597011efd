/*
 * Builds the in-memory yard that expression tests evaluate against: tables held in MemoryTables,
 * three Variables scopes, the standard function registry and a fixed clock. env() bundles all of
 * these into one Environment. The constructor fills the shared tables first, then the weighing or
 * the deposit form of wdata, then declares the settings and links screen names to the object's own
 * members. Because env() and the screen links hand out addresses of members, the object cannot be
 * copied; a fresh yard is built as a whole new object.
 */
#pragma once
// A small yard in memory for expression tests: a completed buy-in weighing (record 1) and a
// waiting one (record 2) under the alias wdata — or, as the money yard, a deposit under wdata —
// with the merchant's company record, a report list and a status row; the settings, the
// screen's working values and a report variable; a clock pinned at 03/07/2009 14:30:00.

#include <memory>

#include "base/Cp874.h"
#include "expr/Expression.h"
#include "expr/MemoryTables.h"
#include "platform/Clock.h"

namespace vemba::testing {

enum class YardKind { Weighing, Money };

// Takes the arguments in day, month, year order and dereferences fromYmd's result, so only
// existing dates may be passed.
inline Date dmy(int d, int m, int y) { return *Date::fromYmd(y, m, d); }
// Both helpers convert UTF-8 through text::th. padded also right-pads to the field width, so
// "C001" stored in a 10-wide field carries six trailing blanks, as the table's values would.
inline expr::Value text(std::string_view utf8) { return expr::Value::ofText(text::th(utf8)); }
inline expr::Value padded(std::string_view utf8, std::size_t width) {
  return expr::Value::ofText(text::padRight(text::th(utf8), width));
}

class SampleYard {
 public:
  explicit SampleYard(YardKind kind = YardKind::Weighing)
      : clock(DateTime{dmy(3, 7, 2009), 14 * 3600 + 30 * 60}) {
    company =
        data.addTable("Company", {{"CODE", expr::Kind::Text, 10}, {"NAME", expr::Kind::Text, 40}});
    data.append(company, {padded("C001", 10), padded("บริษัท ข้าวทอง จำกัด", 40)});
    repList =
        data.addTable("RepList", {{"CODE", expr::Kind::Text, 10}, {"NAME", expr::Kind::Text, 40}});
    data.append(repList, {padded("R01", 10), padded("รายงานรับซื้อ", 40)});
    status = data.addTable("status", {{"DATE", expr::Kind::Date},
                                      {"CODE", expr::Kind::Text, 10},
                                      {"M_BEG", expr::Kind::Number},
                                      {"P_BEG", expr::Kind::Number}});
    data.append(status, {expr::Value::ofDate(dmy(3, 7, 2009)), padded("C001", 10),
                         expr::Value::ofNumber(100000), expr::Value::ofNumber(5000)});
    // Only one builder runs, so wdata's fields depend on the kind; for example, WIN exists only in
    // the weighing yard and AMOUNT only in the money yard.
    if (kind == YardKind::Weighing) {
      addWeighings();
    } else {
      addDeposit();
    }

    settings.declare("FMAMOUNT", text("999,999,999.999"));
    settings.declare("FMPRICE", text("999,999,999.999"));
    settings.declare("CDRV2", text(".\\"));
    settings.declare("CAMTFIX", expr::Value::ofNumber(2));
    settings.declare("CLOCKAC", expr::Value::ofDate(dmy(1, 7, 2009)));
    // Each link passes the address of a member of this object, so expressions that use these names
    // depend on the yard staying alive.
    screen.link("cWin", &cWin);
    screen.link("cPrice", &cPrice);
    screen.link("cAmount", &cAmount);
    screen.link("cDayin", &cDayin);
    screen.link("cTicket", &cTicket);
    screen.declare("TICKET", text("VAR"));  // a public value that a field name hides
    report.declare("NLINE", expr::Value::ofNumber(12));
  }
  SampleYard(const SampleYard&) = delete;
  SampleYard& operator=(const SampleYard&) = delete;

  expr::Environment env() const {
    // Every pointer refers to a member of this yard, so the returned Environment must not outlive
    // it.
    return expr::Environment{&data, {&report, &screen, &settings}, &functions, &clock};
  }

  // A compile failure returns its status without evaluating; otherwise the result is whatever
  // evaluate gives.
  Result<expr::Value> eval(std::string_view cp874) const {
    auto compiled = expr::Expression::compile(cp874, env());
    if (!compiled.isOk()) return compiled.status();
    return compiled->evaluate();
  }

  expr::MemoryTables data;
  expr::TableId wdata, company, repList, status;
  expr::Variables settings, screen, report;
  platform::FixedClock clock;
  expr::FunctionRegistry functions = expr::standardFunctions();
  double cWin = 25000;
  double cPrice = 4500;
  double cAmount = 66825;
  Date cDayin = dmy(3, 7, 2009);
  std::string cTicket = "000123";

 private:
  void addWeighings() {
    wdata = data.addTable("wdata", {{"STAT", expr::Kind::Text, 1},
                                    {"TICKET", expr::Kind::Text, 6},
                                    {"TRUCK", expr::Kind::Text, 20},
                                    {"COMPANY", expr::Kind::Text, 10},
                                    {"FARMER", expr::Kind::Text, 10},
                                    {"FMNAME", expr::Kind::Text, 40},
                                    {"PRODUCT", expr::Kind::Text, 10},
                                    {"REMARK1", expr::Kind::Text, 40},
                                    {"DAYIN", expr::Kind::Date},
                                    {"TMIN", expr::Kind::Text, 8},
                                    {"WIN", expr::Kind::Number},
                                    {"DAYOUT", expr::Kind::Date},
                                    {"TMOUT", expr::Kind::Text, 8},
                                    {"WOUT", expr::Kind::Number},
                                    {"ADJ_W", expr::Kind::Number},
                                    {"PRICE", expr::Kind::Number},
                                    {"MOVE", expr::Kind::Number},
                                    {"SCALE", expr::Kind::Number}});
    // Record 1 is the completed weighing: STAT "2", with the out date, time and weight filled in.
    // REMARK1 holds "14.5" as padded text, not as a number.
    data.append(wdata, {text("2"), text("000123"), padded("80-1234", 20), padded("C001", 10),
                        padded("F01", 10), padded("สมชาย ใจดี", 40), padded("P01", 10),
                        padded("14.5", 40), expr::Value::ofDate(dmy(3, 7, 2009)), text("08:15:30"),
                        expr::Value::ofNumber(25000), expr::Value::ofDate(dmy(3, 7, 2009)),
                        text("09:02:11"), expr::Value::ofNumber(10000), expr::Value::ofNumber(150),
                        expr::Value::ofNumber(4500), expr::Value::ofNumber(100),
                        expr::Value::ofNumber(20)});
    // Record 2 is the waiting weighing, STAT "1". Default Values stand for the farmer, name,
    // product and remark, DAYOUT is an empty date, TMOUT is eight blanks, and no values are given
    // after TMOUT.
    data.append(wdata, {text("1"),
                        text("000124"),
                        padded("70-5678", 20),
                        padded("C001", 10),
                        {},
                        {},
                        {},
                        {},
                        expr::Value::ofDate(dmy(3, 7, 2009)),
                        text("10:00:00"),
                        expr::Value::ofNumber(18000),
                        expr::Value::ofDate(Date()),
                        text("        ")});
    // This leaves record 1, the completed weighing, as wdata's current record, so field reads
    // start there until a test moves the table.
    data.go(wdata, 1);
  }

  void addDeposit() {
    wdata = data.addTable("wdata", {{"TICKET", expr::Kind::Text, 6},
                                    {"COMPANY", expr::Kind::Text, 10},
                                    {"REMARK1", expr::Kind::Text, 50},
                                    {"DATE", expr::Kind::Date},
                                    {"TIME", expr::Kind::Text, 8},
                                    {"AMOUNT", expr::Kind::Number}});
    data.append(wdata, {text("000045"), padded("C001", 10), padded("ฝากเงิน", 50),
                        expr::Value::ofDate(dmy(3, 7, 2009)), text("11:20:05"),
                        expr::Value::ofNumber(15000.5)});
  }
};

}  // namespace vemba::testing
