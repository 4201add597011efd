/*
 * Holds the out-of-line parts of Value: the kind names used in error texts, the ofX factories,
 * equality, and displayText. Each factory starts from a default (empty) Value and goes through the
 * matching setter, so it sets the kind and the content exactly as an in-place overwrite would.
 */
#include "expr/Value.h"

#include "base/Picture.h"

namespace vemba::expr {

std::string_view kindName(Kind kind) {
  switch (kind) {
    case Kind::Empty:
      return "empty";
    case Kind::Text:
      return "text";
    case Kind::Number:
      return "number";
    case Kind::Date:
      return "date";
    case Kind::Logical:
      return "logical";
  }
  // Reached only for a Kind outside the five enumerators; every listed kind returns inside the
  // switch.
  return "?";
}

Value Value::ofText(std::string_view text) {
  Value v;
  v.setText(text);
  return v;
}

Value Value::ofNumber(double number) {
  Value v;
  v.setNumber(number);
  return v;
}

Value Value::ofDate(Date date) {
  Value v;
  v.setDate(date);
  return v;
}

Value Value::ofLogical(bool logical) {
  Value v;
  v.setLogical(logical);
  return v;
}

bool operator==(const Value& a, const Value& b) {
  // Values of different kinds are never equal, so a number 0 differs from the text "0", and an
  // empty value equals only another empty value.
  if (a.m_kind != b.m_kind) return false;
  switch (a.m_kind) {
    case Kind::Empty:
      return true;
    case Kind::Text:
      return a.m_text == b.m_text;
    case Kind::Number:
      // Plain double comparison: a NaN never equals itself, and 0.0 equals -0.0.
      return a.m_number == b.m_number;
    case Kind::Date:
      return a.m_date == b.m_date;
    case Kind::Logical:
      return a.m_logical == b.m_logical;
  }
  return false;
}

std::string displayText(const Value& value) {
  switch (value.kind()) {
    case Kind::Empty:
      return {};
    case Kind::Text:
      return value.text();
    case Kind::Number:
      // TRANSFORM calls formatNumber with the caller's mask; displayText always passes an empty
      // mask.
      return picture::formatNumber(value.number(), "");
    case Kind::Date:
      return value.date().toDmy();
    case Kind::Logical:
      return value.logical() ? ".T." : ".F.";
  }
  return {};
}

}  // namespace vemba::expr
