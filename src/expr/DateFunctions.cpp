// Date functions: the clock, date texts and date parts.

#include "expr/Functions.h"
#include "platform/Clock.h"

namespace vemba::expr {
namespace {

bool noClock(Call& c) {
  return c.fail(ErrorKind::DataUnavailable, std::string(c.name()) + " has no clock to read");
}

bool today(Call& c) {
  if (c.clock() == nullptr) return noClock(c);
  c.result().setDate(c.clock()->today());
  return true;
}

bool time(Call& c) {
  if (c.clock() == nullptr) return noClock(c);
  c.result().setText(c.clock()->now().timeText());
  return true;
}

// DTOS: "yyyymmdd", eight blanks for the empty date. Written in place: index keys call it for
// every record.
bool dtos(Call& c) {
  Date d;
  if (!c.date(0, d)) return false;
  std::string& out = c.result().textBuffer();
  if (d.isEmpty()) {
    out.assign(8, ' ');
    return true;
  }
  out.resize(8);
  int y = d.year();
  int m = d.month();
  int day = d.day();
  for (std::size_t i = 4; i-- > 0; y /= 10) out[i] = static_cast<char>('0' + y % 10);
  out[4] = static_cast<char>('0' + m / 10);
  out[5] = static_cast<char>('0' + m % 10);
  out[6] = static_cast<char>('0' + day / 10);
  out[7] = static_cast<char>('0' + day % 10);
  return true;
}

bool dtoc(Call& c) {
  Date d;
  if (!c.date(0, d)) return false;
  c.result().setText(d.toDmy());
  return true;
}

// CTOD("dd/mm/yyyy") and STOD("yyyymmdd"): a text that is no date gives the empty date.
template <std::optional<Date> (*Parse)(std::string_view)>
bool textToDate(Call& c) {
  const std::string* s = nullptr;
  if (!c.text(0, s)) return false;
  c.result().setDate(Parse(*s).value_or(Date()));
  return true;
}

// YEAR, MONTH, DAY, DOW: 0 for the empty date.
template <int (Date::*Part)() const>
bool datePart(Call& c) {
  Date d;
  if (!c.date(0, d)) return false;
  c.result().setNumber((d.*Part)());
  return true;
}

}  // namespace

void addDateFunctions(FunctionRegistry& r) {
  r.add("DATE", 0, 0, today);
  r.add("TIME", 0, 0, time);
  r.add("DTOS", 1, 1, dtos);
  r.add("DTOC", 1, 1, dtoc);
  r.add("CTOD", 1, 1, textToDate<Date::parseDmy>);
  r.add("STOD", 1, 1, textToDate<Date::parseYmd>);
  r.add("YEAR", 1, 1, datePart<&Date::year>);
  r.add("MONTH", 1, 1, datePart<&Date::month>);
  r.add("DAY", 1, 1, datePart<&Date::day>);
  r.add("DOW", 1, 1, datePart<&Date::dayOfWeek>);
}

}  // namespace vemba::expr
