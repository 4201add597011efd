/*
 * Splits an expression into tokens on demand. Each next() skips blanks, reads one number, name,
 * quoted text, dotted word or operator at m_pos, and moves m_pos past it. Every token carries its
 * span (offset and length), so errors can point at the offending part. Malformed input yields a
 * Bad token whose text says why, and lexing can continue after it. Names are ASCII letters, digits
 * and underscore; bytes outside ASCII are accepted only inside quoted text.
 */
#include "expr/Lexer.h"

#include <charconv>

#include "base/Cp874.h"

namespace vemba::expr {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace

Token Lexer::make(Tok kind, std::size_t start, std::size_t end) const {
  Token t;
  t.kind = kind;
  // Span stores a 32-bit offset and length, so the end position is turned into a length here.
  t.span = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start)};
  return t;
}

Token Lexer::bad(std::size_t start, std::size_t end, std::string why) const {
  Token t = make(Tok::Bad, start, end);
  t.text = std::move(why);
  return t;
}

Token Lexer::next() {
  while (m_pos < m_source.size() && (m_source[m_pos] == ' ' || m_source[m_pos] == '\t' ||
                                     m_source[m_pos] == '\r' || m_source[m_pos] == '\n')) {
    ++m_pos;
  }
  const std::size_t start = m_pos;
  // At the end m_pos stays put, so every further call returns another empty End token.
  if (m_pos >= m_source.size()) return make(Tok::End, start, start);
  const char c = m_source[m_pos];
  const char c1 = m_pos + 1 < m_source.size() ? m_source[m_pos + 1] : '\0';

  // ".5" starts a number. A dot followed by anything else starts a dotted word such as .AND. or
  // .T.
  if (isDigit(c) || (c == '.' && isDigit(c1))) return number(start);
  if (c == '.') return dotWord(start);
  if (isLetter(c)) {
    while (m_pos < m_source.size() && (isLetter(m_source[m_pos]) || isDigit(m_source[m_pos]))) {
      ++m_pos;
    }
    Token t = make(Tok::Name, start, m_pos);
    t.text = std::string(m_source.substr(start, m_pos - start));
    return t;
  }
  // Text has no escapes and ends at the first matching closer. 'a"b' can hold a double quote, and
  // [x'y"] can hold both quote characters.
  if (c == '"' || c == '\'' || c == '[') {
    const char close = c == '[' ? ']' : c;
    const auto end = m_source.find(close, m_pos + 1);
    if (end == std::string_view::npos) {
      // Unclosed text consumes the rest of the line, so the Bad token spans to the end.
      m_pos = m_source.size();
      return bad(start, m_pos, "text without its closing " + std::string(1, close));
    }
    m_pos = end + 1;
    Token t = make(Tok::String, start, m_pos);
    // The token's text excludes the delimiters.
    t.text = std::string(m_source.substr(start + 1, end - start - 1));
    return t;
  }

  auto two = [&](Tok kind) {
    m_pos += 2;
    return make(kind, start, m_pos);
  };
  auto one = [&](Tok kind) {
    m_pos += 1;
    return make(kind, start, m_pos);
  };
  switch (c) {
    case '+':
      return one(Tok::Plus);
    case '-':
      // "->" is tested before a lone "-", so a->b lexes as an arrow, not as minus then greater.
      return c1 == '>' ? two(Tok::Arrow) : one(Tok::Minus);
    case '*':
      // "**" and "^" both give Power.
      return c1 == '*' ? two(Tok::Power) : one(Tok::Star);
    case '^':
      return one(Tok::Power);
    case '/':
      return one(Tok::Slash);
    case '%':
      return one(Tok::Percent);
    case '=':
      // "==" is its own token, distinct from "=".
      return c1 == '=' ? two(Tok::ExactEq) : one(Tok::Eq);
    case '!':
      // "!=", "#" and "<>" all give Ne; "!" alone gives Not.
      return c1 == '=' ? two(Tok::Ne) : one(Tok::Not);
    case '#':
      return one(Tok::Ne);
    case '<':
      if (c1 == '>') return two(Tok::Ne);
      return c1 == '=' ? two(Tok::Le) : one(Tok::Lt);
    case '>':
      return c1 == '=' ? two(Tok::Ge) : one(Tok::Gt);
    case '$':
      return one(Tok::Dollar);
    case '(':
      return one(Tok::LParen);
    case ')':
      return one(Tok::RParen);
    case ',':
      return one(Tok::Comma);
    case ':':
      if (c1 == '=') {
        m_pos += 2;
        return bad(start, m_pos, "assignment is not allowed in an expression");
      }
      // A lone ':' falls through to "unexpected character".
      break;
    case '&':
      ++m_pos;
      return bad(start, m_pos, "macro substitution is not supported");
    default:
      break;
  }
  // An unknown byte, including any Thai byte outside quotes, consumes exactly one position, so the
  // next call resumes after it.
  ++m_pos;
  return bad(start, m_pos, "unexpected character");
}

// Reads the integer digits, then a fraction when a '.' follows that is not the start of a dotted
// word.
Token Lexer::number(std::size_t start) {
  while (m_pos < m_source.size() && isDigit(m_source[m_pos])) ++m_pos;
  if (m_pos < m_source.size() && m_source[m_pos] == '.') {
    const char after = m_pos + 1 < m_source.size() ? m_source[m_pos + 1] : '\0';
    // "1.AND." is 1 followed by .AND.; "1." alone is 1.
    if (!isLetter(after)) {
      ++m_pos;
      while (m_pos < m_source.size() && isDigit(m_source[m_pos])) ++m_pos;
    }
  }
  Token t = make(Tok::Number, start, m_pos);
  const std::string_view digits = m_source.substr(start, m_pos - start);
  // A digit string too large for a double, such as four hundred nines, fails here and becomes
  // "number out of range".
  const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), t.number);
  if (read.ec != std::errc()) return bad(start, m_pos, "number out of range");
  return t;
}

Token Lexer::dotWord(std::size_t start) {
  const auto end = m_source.find('.', start + 1);
  if (end != std::string_view::npos) {
    // The word between the dots is upper-cased, so .and. and .t. are recognised.
    const std::string word = text::upper(m_source.substr(start + 1, end - start - 1));
    m_pos = end + 1;
    if (word == "AND") return make(Tok::And, start, m_pos);
    if (word == "OR") return make(Tok::Or, start, m_pos);
    if (word == "NOT") return make(Tok::Not, start, m_pos);
    if (word == "T" || word == "Y" || word == "F" || word == "N") {
      Token t = make(Tok::Logical, start, m_pos);
      // .T. and .Y. are true; .F. and .N. are false.
      t.logical = word == "T" || word == "Y";
      return t;
    }
  }
  // With no closing dot, or an unknown word such as .X., only the first dot is consumed and
  // reported, and lexing resumes right after it.
  m_pos = start + 1;
  return bad(start, m_pos, "unexpected character");
}

}  // namespace vemba::expr
