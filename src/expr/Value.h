#pragma once
// One value of the formula language: text (CP874 bytes), number, date, logical, or empty.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Date.h"

namespace vemba::expr {

enum class Kind : std::uint8_t { Empty, Text, Number, Date, Logical };

// "text", "number", "date", "logical", "empty": the names used in error descriptions.
std::string_view kindName(Kind kind);

// A value that can be overwritten again and again without giving back its text buffer, so an
// expression evaluated once per record allocates nothing after its first run.
class Value {
 public:
  Value() = default;  // empty
  static Value ofText(std::string_view text);
  static Value ofNumber(double number);
  static Value ofDate(Date date);
  static Value ofLogical(bool logical);

  Kind kind() const { return m_kind; }
  bool isEmpty() const { return m_kind == Kind::Empty; }
  bool isText() const { return m_kind == Kind::Text; }
  bool isNumber() const { return m_kind == Kind::Number; }
  bool isDate() const { return m_kind == Kind::Date; }
  bool isLogical() const { return m_kind == Kind::Logical; }

  // REQUIRES: the value is of that kind.
  const std::string& text() const { return m_text; }
  double number() const { return m_number; }
  Date date() const { return m_date; }
  bool logical() const { return m_logical; }

  void setEmpty() { m_kind = Kind::Empty; }
  void setText(std::string_view text) {
    m_kind = Kind::Text;
    m_text.assign(text.data(), text.size());
  }
  void setNumber(double number) {
    m_kind = Kind::Number;
    m_number = number;
  }
  void setDate(Date date) {
    m_kind = Kind::Date;
    m_date = date;
  }
  void setLogical(bool logical) {
    m_kind = Kind::Logical;
    m_logical = logical;
  }
  // REQUIRES: isText(). Change the text in place.
  void appendText(std::string_view text) { m_text.append(text.data(), text.size()); }
  std::string& editText() { return m_text; }
  // Makes this an empty text and hands out its buffer to build the text in place.
  std::string& textBuffer() {
    m_kind = Kind::Text;
    m_text.clear();
    return m_text;
  }

  // Same kind and same content (texts byte for byte, numbers exactly).
  friend bool operator==(const Value& a, const Value& b);

 private:
  Kind m_kind = Kind::Empty;
  bool m_logical = false;
  double m_number = 0;
  Date m_date;
  std::string m_text;
};

// The value as a person reads it: text as is, numbers in full without padding, dates
// dd/mm/yyyy, logicals .T./.F., empty as an empty text.
std::string displayText(const Value& value);

}  // namespace vemba::expr
