// Functions over values of any kind: TRANSFORM, EMPTY, VALTYPE, MAX, MIN.

#include "expr/Functions.h"
#include "base/Picture.h"

namespace vemba::expr {
namespace {

// TRANSFORM(value, mask), also TRAN: numbers and texts laid out in a picture mask; a date is
// laid out as its dd/mm/yyyy text; a logical shows as T/F, or Y/N under the mask "Y".
bool transform(Call& c) {
  const std::string* mask = nullptr;
  if (!c.text(1, mask)) return false;
  const Value& v = c.arg(0);
  switch (v.kind()) {
    case Kind::Number:
      c.result().setText(picture::formatNumber(v.number(), *mask));
      return true;
    case Kind::Text:
      c.result().setText(picture::formatText(v.text(), *mask));
      return true;
    case Kind::Date:
      c.result().setText(picture::formatText(v.date().toDmy(), *mask));
      return true;
    case Kind::Logical: {
      const bool yesNo = mask->find('Y') != std::string::npos;
      c.result().setText(v.logical() ? (yesNo ? "Y" : "T") : (yesNo ? "N" : "F"));
      return true;
    }
    case Kind::Empty:
      break;
  }
  return c.fail(ErrorKind::WrongKind, "argument 1 of TRANSFORM must not be empty");
}

// EMPTY: blank text, zero, the empty date, false, or empty.
bool empty(Call& c) {
  const Value& v = c.arg(0);
  bool result = true;
  switch (v.kind()) {
    case Kind::Text:
      result = v.text().find_first_not_of(" \t\r\n") == std::string::npos;
      break;
    case Kind::Number:
      result = v.number() == 0;
      break;
    case Kind::Date:
      result = v.date().isEmpty();
      break;
    case Kind::Logical:
      result = !v.logical();
      break;
    case Kind::Empty:
      break;
  }
  c.result().setLogical(result);
  return true;
}

bool valtype(Call& c) {
  static constexpr const char* kLetters[] = {"U", "C", "N", "D", "L"};
  c.result().setText(kLetters[static_cast<int>(c.arg(0).kind())]);
  return true;
}

// MAX / MIN of two numbers, dates or texts.
template <bool Larger>
bool extreme(Call& c) {
  const Value& a = c.arg(0);
  const Value& b = c.arg(1);
  if (a.kind() != b.kind() || a.isEmpty() || a.isLogical()) {
    return c.fail(ErrorKind::WrongKind, std::string(c.name()) +
                                            " takes two numbers, dates or texts, not a " +
                                            std::string(kindName(a.kind())) + " and a " +
                                            std::string(kindName(b.kind())));
  }
  bool aLess = false;
  if (a.isNumber()) aLess = a.number() < b.number();
  if (a.isDate()) aLess = a.date() < b.date();
  if (a.isText()) aLess = a.text() < b.text();
  c.result() = (aLess == Larger) ? b : a;
  return true;
}

}  // namespace

void addValueFunctions(FunctionRegistry& r) {
  r.add("TRANSFORM", 2, 2, transform);
  r.add("TRAN", 2, 2, transform);
  r.add("EMPTY", 1, 1, empty);
  r.add("VALTYPE", 1, 1, valtype);
  r.add("MAX", 2, 2, extreme<true>);
  r.add("MIN", 2, 2, extreme<false>);
}

}  // namespace vemba::expr
