#pragma once
// A small yard in memory for expression tests: a completed buy-in weighing (record 1) and a
// waiting one (record 2) under the alias wdata — or, as the money yard, a deposit under wdata —
// with the merchant's company record, a report list and a status row; the settings, the
// screen's working values and a report variable; a clock pinned at 03/07/2009 14:30:00.

#include <memory>

#include "expr/Expression.h"
#include "expr/MemoryTables.h"
#include "base/Cp874.h"
#include "platform/Clock.h"

namespace vemba::expr::testing {

enum class YardKind { Weighing, Money };

inline Date dmy(int d, int m, int y) { return *Date::fromYmd(y, m, d); }
inline Value text(std::string_view utf8) { return Value::ofText(text::th(utf8)); }
inline Value padded(std::string_view utf8, std::size_t width) {
  return Value::ofText(text::padRight(text::th(utf8), width));
}

class SampleYard {
 public:
  explicit SampleYard(YardKind kind = YardKind::Weighing)
      : clock(DateTime{dmy(3, 7, 2009), 14 * 3600 + 30 * 60}) {
    company = data.addTable("Company", {{"CODE", Kind::Text, 10}, {"NAME", Kind::Text, 40}});
    data.append(company, {padded("C001", 10), padded("บริษัท ข้าวทอง จำกัด", 40)});
    repList = data.addTable("RepList", {{"CODE", Kind::Text, 10}, {"NAME", Kind::Text, 40}});
    data.append(repList, {padded("R01", 10), padded("รายงานรับซื้อ", 40)});
    status = data.addTable("status", {{"DATE", Kind::Date},
                                      {"CODE", Kind::Text, 10},
                                      {"M_BEG", Kind::Number},
                                      {"P_BEG", Kind::Number}});
    data.append(status, {Value::ofDate(dmy(3, 7, 2009)), padded("C001", 10),
                         Value::ofNumber(100000), Value::ofNumber(5000)});
    if (kind == YardKind::Weighing) {
      addWeighings();
    } else {
      addDeposit();
    }

    settings.declare("FMAMOUNT", text("999,999,999.999"));
    settings.declare("FMPRICE", text("999,999,999.999"));
    settings.declare("CDRV2", text(".\\"));
    settings.declare("CAMTFIX", Value::ofNumber(2));
    settings.declare("CLOCKAC", Value::ofDate(dmy(1, 7, 2009)));
    screen.link("cWin", &cWin);
    screen.link("cPrice", &cPrice);
    screen.link("cAmount", &cAmount);
    screen.link("cDayin", &cDayin);
    screen.link("cTicket", &cTicket);
    screen.declare("TICKET", text("VAR"));  // a public value that a field name hides
    report.declare("NLINE", Value::ofNumber(12));
  }
  SampleYard(const SampleYard&) = delete;
  SampleYard& operator=(const SampleYard&) = delete;

  Environment env() const {
    return Environment{&data, {&report, &screen, &settings}, &functions, &clock};
  }

  Result<Value> eval(std::string_view cp874) const {
    auto compiled = Expression::compile(cp874, env());
    if (!compiled.isOk()) return compiled.status();
    return compiled->evaluate();
  }

  MemoryTables data;
  TableId wdata, company, repList, status;
  Variables settings, screen, report;
  platform::FixedClock clock;
  FunctionRegistry functions = standardFunctions();
  double cWin = 25000;
  double cPrice = 4500;
  double cAmount = 66825;
  Date cDayin = dmy(3, 7, 2009);
  std::string cTicket = "000123";

 private:
  void addWeighings() {
    wdata = data.addTable("wdata", {{"STAT", Kind::Text, 1},
                                    {"TICKET", Kind::Text, 6},
                                    {"TRUCK", Kind::Text, 20},
                                    {"COMPANY", Kind::Text, 10},
                                    {"FARMER", Kind::Text, 10},
                                    {"FMNAME", Kind::Text, 40},
                                    {"PRODUCT", Kind::Text, 10},
                                    {"REMARK1", Kind::Text, 40},
                                    {"DAYIN", Kind::Date},
                                    {"TMIN", Kind::Text, 8},
                                    {"WIN", Kind::Number},
                                    {"DAYOUT", Kind::Date},
                                    {"TMOUT", Kind::Text, 8},
                                    {"WOUT", Kind::Number},
                                    {"ADJ_W", Kind::Number},
                                    {"PRICE", Kind::Number},
                                    {"MOVE", Kind::Number},
                                    {"SCALE", Kind::Number}});
    data.append(wdata, {text("2"), text("000123"), padded("80-1234", 20), padded("C001", 10),
                        padded("F01", 10), padded("สมชาย ใจดี", 40), padded("P01", 10),
                        padded("14.5", 40), Value::ofDate(dmy(3, 7, 2009)), text("08:15:30"),
                        Value::ofNumber(25000), Value::ofDate(dmy(3, 7, 2009)), text("09:02:11"),
                        Value::ofNumber(10000), Value::ofNumber(150), Value::ofNumber(4500),
                        Value::ofNumber(100), Value::ofNumber(20)});
    data.append(wdata, {text("1"),
                        text("000124"),
                        padded("70-5678", 20),
                        padded("C001", 10),
                        {},
                        {},
                        {},
                        {},
                        Value::ofDate(dmy(3, 7, 2009)),
                        text("10:00:00"),
                        Value::ofNumber(18000),
                        Value::ofDate(Date()),
                        text("        ")});
    data.go(wdata, 1);
  }

  void addDeposit() {
    wdata = data.addTable("wdata", {{"TICKET", Kind::Text, 6},
                                    {"COMPANY", Kind::Text, 10},
                                    {"REMARK1", Kind::Text, 50},
                                    {"DATE", Kind::Date},
                                    {"TIME", Kind::Text, 8},
                                    {"AMOUNT", Kind::Number}});
    data.append(wdata,
                {text("000045"), padded("C001", 10), padded("ฝากเงิน", 50),
                 Value::ofDate(dmy(3, 7, 2009)), text("11:20:05"), Value::ofNumber(15000.5)});
  }
};

}  // namespace vemba::expr::testing
