// The program's helpers (Helpers.h) under their own names, for ticket forms and report layouts.

#include <algorithm>
#include <utility>

#include "expr/Functions.h"
#include "expr/Helpers.h"
#include "expr/Numbers.h"

namespace vemba::expr {
namespace {

bool zero(Call& c) {
  double n = 0;
  long long width = 0;
  // The width is checked against ±kMaxWidth before it is narrowed to int. ZERO itself returns ""
  // for a width of 0 or less.
  if (!c.number(0, n) || !c.whole(1, width, -kMaxWidth, kMaxWidth)) return false;
  c.result().setText(ZERO(n, static_cast<int>(width)));
  return true;
}

bool monthname(Call& c) {
  long long month = 0;
  if (!c.whole(0, month)) return false;
  // A month outside 1-12 gives "" rather than an error (MONTHNAME(13) is ""), and the range check
  // comes before the int cast.
  c.result().setText(month >= 1 && month <= 12 ? MONTHNAME(static_cast<int>(month)) : "");
  return true;
}

// One adapter per helper signature. The helper is a template argument, so each instantiation is a
// plain function that can be registered directly.
template <std::string (*F)(Date)>
bool dateToText(Call& c) {
  Date d;
  if (!c.date(0, d)) return false;
  c.result().setText(F(d));
  return true;
}

template <Date (*F)(Date)>
bool dateToDate(Call& c) {
  Date d;
  if (!c.date(0, d)) return false;
  c.result().setDate(F(d));
  return true;
}

// SPLIT(text, n[, separator[, type]])
bool split(Call& c) {
  const std::string* s = nullptr;
  long long n = 0;
  if (!c.text(0, s) || !c.whole(1, n)) return false;
  const std::string* separator = nullptr;
  const std::string* type = nullptr;
  // Separator and type are optional. An empty argument, as in SPLIT(t,2,,"C"), leaves the pointer
  // null and the defaults "," and "N" apply.
  if (c.has(2) && !c.text(2, separator)) return false;
  if (c.has(3) && !c.text(3, type)) return false;
  // The clamp keeps n within int. Any n below 1 finds no field in SPLIT, giving an empty text, or
  // 0 with type N.
  const int field = static_cast<int>(std::clamp(n, -1LL, 1000000000LL));
  c.result() = SPLIT(*s, field, separator ? *separator : ",", type ? *type : "N");
  return true;
}

bool selcolor(Call& c) {
  bool deleted = false;
  if (!c.logical(0, deleted)) return false;
  c.result().setNumber(SELCOLOR(deleted));
  return true;
}

bool baht(Call& c) {
  double amount = 0;
  if (!c.number(0, amount)) return false;
  auto words = BAHT(amount);
  // BAHT refuses amounts that are not finite and those from 10^13 on. Its message becomes this
  // call's BadArgument description.
  if (!words) return c.fail(ErrorKind::BadArgument, words.status().message());
  c.result().setText(std::move(*words));
  return true;
}

}  // namespace

void addHelperFunctions(FunctionRegistry& r) {
  r.add("ZERO", 2, 2, zero);
  r.add("MONTHNAME", 1, 1, monthname);
  r.add("BCYEAR", 1, 1, dateToText<BCYEAR>);
  r.add("BDYEAR", 1, 1, dateToText<BDYEAR>);
  r.add("FIRSTDAY", 1, 1, dateToDate<FIRSTDAY>);
  r.add("LASTDAY", 1, 1, dateToDate<LASTDAY>);
  r.add("SPLIT", 2, 4, split);
  r.add("SELCOLOR", 1, 1, selcolor);
  r.add("BAHT", 1, 1, baht);
}

}  // namespace vemba::expr
