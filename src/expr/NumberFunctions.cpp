// Number functions: writing numbers as text, reading them back, rounding and arithmetic.

#include <algorithm>
#include <cmath>

#include "expr/Functions.h"
#include "expr/Numbers.h"

namespace vemba::expr {
namespace {

constexpr long long kDefaultStrWidth = 10;

// Width and decimals of STR and STRZERO: width 10 and no decimals unless given.
bool strShape(Call& c, int& width, int& decimals) {
  long long w = kDefaultStrWidth;
  long long d = 0;
  // A missing width or decimals keeps its default; a given one that c.whole rejects ends the call
  // with false.
  if ((c.has(1) && !c.whole(1, w)) || (c.has(2) && !c.whole(2, d))) return false;
  if (w < 1 || w > static_cast<long long>(kMaxTextLength)) {
    return c.fail(ErrorKind::BadArgument, "width of " + std::string(c.name()) + " must be 1 to " +
                                              std::to_string(kMaxTextLength) + ", not " +
                                              std::to_string(w));
  }
  width = static_cast<int>(w);
  // Decimals are clamped to 0..width before the narrowing cast: STR(n, 5, 9) asks for 5 decimals,
  // and strText then returns five asterisks because 5 - 5 - 1 leaves no room for the point.
  decimals = static_cast<int>(std::clamp(d, 0LL, w));
  return true;
}

bool str(Call& c) {
  double n = 0;
  int width = 0;
  int decimals = 0;
  if (!c.number(0, n) || !strShape(c, width, decimals)) return false;
  c.result().setText(strText(n, width, decimals));
  return true;
}

// STRZERO: as STR with the leading blanks written as zeros, a minus sign first.
bool strzero(Call& c) {
  double n = 0;
  int width = 0;
  int decimals = 0;
  if (!c.number(0, n) || !strShape(c, width, decimals)) return false;
  std::string s = strText(n, width, decimals);
  // A result that did not fit (all asterisks) is left as it is. Otherwise the minus is blanked so
  // the loop can turn every leading blank into a zero, and the sign then goes into the first
  // column: from " -1.5" the loop gives "001.5", and the sign makes it "-01.5".
  if (s.find('*') == std::string::npos) {
    const auto minus = s.find('-');
    if (minus != std::string::npos) s[minus] = ' ';
    for (char& ch : s) {
      if (ch != ' ') break;
      ch = '0';
    }
    if (minus != std::string::npos) s[0] = '-';
  }
  c.result().setText(s);
  return true;
}

bool val(Call& c) {
  const std::string* s = nullptr;
  if (!c.text(0, s)) return false;
  c.result().setNumber(valOf(*s));
  return true;
}

bool round(Call& c) {
  double n = 0;
  long long d = 0;
  if (!c.number(0, n) || !c.whole(1, d)) return false;
  // Clamping to -300..300 before the cast to int keeps a huge second argument from overflowing it.
  c.result().setNumber(roundHalfAway(n, static_cast<int>(std::clamp(d, -300LL, 300LL))));
  return true;
}

template <double (*F)(double)>
bool numberToNumber(Call& c) {
  double n = 0;
  if (!c.number(0, n)) return false;
  c.result().setNumber(F(n));
  return true;
}

// MOD(a, b): the remainder with the sign of b; 0 when b is 0, as division by zero gives 0.
bool mod(Call& c) {
  double a = 0;
  double b = 0;
  if (!c.number(0, a) || !c.number(1, b)) return false;
  // fmod keeps the sign of a; when the remainder's sign differs from b's, adding b moves it over:
  // MOD(-7, 3) gives fmod -1, then -1 + 3 = 2.
  double r = b == 0 ? 0 : std::fmod(a, b);
  if (r != 0 && ((r < 0) != (b < 0))) r += b;
  c.result().setNumber(r);
  return true;
}

bool squareRoot(Call& c) {
  double n = 0;
  if (!c.number(0, n)) return false;
  if (n < 0) return c.fail(ErrorKind::BadArgument, "SQRT of a negative number");
  c.result().setNumber(std::sqrt(n));
  return true;
}

bool logarithm(Call& c) {
  double n = 0;
  if (!c.number(0, n)) return false;
  if (n <= 0) return c.fail(ErrorKind::BadArgument, "LOG of a number that is not positive");
  c.result().setNumber(std::log(n));
  return true;
}

double absolute(double n) { return std::fabs(n); }
double exponential(double n) { return std::exp(n); }
// Reading at 15 digits first drops arithmetic noise: 2.0000000000000004 becomes 2, so CEILING
// gives 2, not 3.
double ceiling(double n) { return std::ceil(atFifteenDigits(n)); }
double floorOf(double n) { return std::floor(atFifteenDigits(n)); }

}  // namespace

void addNumberFunctions(FunctionRegistry& r) {
  r.add("STR", 1, 3, str);
  r.add("STRZERO", 1, 3, strzero);
  r.add("VAL", 1, 1, val);
  r.add("ROUND", 2, 2, round);
  r.add("INT", 1, 1, numberToNumber<wholePart>);
  r.add("ABS", 1, 1, numberToNumber<absolute>);
  r.add("MOD", 2, 2, mod);
  r.add("SQRT", 1, 1, squareRoot);
  r.add("EXP", 1, 1, numberToNumber<exponential>);
  r.add("LOG", 1, 1, logarithm);
  r.add("CEILING", 1, 1, numberToNumber<ceiling>);
  r.add("FLOOR", 1, 1, numberToNumber<floorOf>);
}

}  // namespace vemba::expr
