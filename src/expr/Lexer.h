#pragma once
// Splits an expression into tokens. Internal to the library.

#include <string>
#include <string_view>

#include "expr/Node.h"

namespace vemba::expr {

enum class Tok {
  End,
  Number,
  String,
  Logical,
  Name,
  Plus,
  Minus,
  Star,
  Slash,
  Percent,
  Power,
  Eq,
  ExactEq,
  Ne,
  Lt,
  Le,
  Gt,
  Ge,
  Dollar,
  And,
  Or,
  Not,
  LParen,
  RParen,
  Comma,
  Arrow,
  Bad,  // a character or form that is not part of the language; `error` says why
};

struct Token {
  Tok kind = Tok::End;
  Span span;
  double number = 0;     // Number
  bool logical = false;  // Logical
  std::string text;      // String: its content; Name: as written; Bad: the reason
};

class Lexer {
 public:
  explicit Lexer(std::string_view source) : m_source(source) {}
  Token next();

 private:
  Token make(Tok kind, std::size_t start, std::size_t end) const;
  Token bad(std::size_t start, std::size_t end, std::string why) const;
  Token dotWord(std::size_t start);
  Token number(std::size_t start);

  std::string_view m_source;
  std::size_t m_pos = 0;
};

}  // namespace vemba::expr
