/*
 * Turns key text into KeyExpression objects that read table fields each time they are evaluated.
 * compileKey upper-cases the source and tries three forms in order: "!DELETED()", a `field =
 * "text"` condition, then terms split on "+", each optionally wrapped in DTOS( ) and prefixed by
 * "alias->". A single plain numeric, date or logical term makes a key of that type. Otherwise
 * every term must be a character field or a DTOS, and their texts are joined into a Character key
 * as long as their widths summed. The expressions keep pointers and references to the tables, so
 * those tables must outlive them.
 */
#include "storage/TestKeyCompiler.h"

#include <vector>

#include "base/Cp874.h"
#include "storage/FieldCodec.h"

namespace vemba::storage {
namespace {

// One part of a key: the table that owns the field (not always the indexed one when an alias is
// used), the field's position, and whether the date is turned into text.
struct Term {
  Table* table;
  int field;
  bool dtos;
};

class Key final : public KeyExpression {
 public:
  Key(std::vector<Term> terms, KeyType type, std::uint16_t length, std::uint16_t decimals)
      : m_terms(std::move(terms)), m_type(type), m_length(length), m_decimals(decimals) {}

  KeyType type() const override { return m_type; }
  std::uint16_t length() const override { return m_length; }
  std::uint16_t decimals() const override { return m_decimals; }

  // Numeric, date and logical keys come from a single term, so only the first term is read for
  // them.
  Status evaluate(KeyValue& out) override {
    const Term& t0 = m_terms[0];
    switch (m_type) {
      case KeyType::Numeric: {
        auto v = t0.table->number(t0.field);
        if (!v) return v.status();
        out.number = *v;
        return Status::ok();
      }
      case KeyType::Date: {
        auto v = t0.table->date(t0.field);
        if (!v) return v.status();
        out.date = *v;
        return Status::ok();
      }
      case KeyType::Logical: {
        auto v = t0.table->logical(t0.field);
        if (!v) return v.status();
        out.logical = *v;
        return Status::ok();
      }
      case KeyType::Character:
        break;
    }
    // Each term appends its text at full field width, so "CODE+DTOS(DAYIN)" with a 4-wide CODE
    // gives 4 + 8 = 12 characters, matching the length the compiler computed.
    out.text.clear();
    for (const Term& t : m_terms) {
      if (t.dtos) {
        auto d = t.table->date(t.field);
        if (!d) return d.status();
        char ymd[8];
        codec::formatDate(*d, ymd);
        out.text.append(ymd, 8);
      } else {
        auto v = t.table->text(t.field);
        if (!v) return v.status();
        out.text.append(v->data(), v->size());
      }
    }
    return Status::ok();
  }

 private:
  std::vector<Term> m_terms;
  KeyType m_type;
  std::uint16_t m_length;
  std::uint16_t m_decimals;
};

class Condition final : public KeyExpression {
 public:
  Condition(Table& table, int field, std::string literal, bool notDeleted)
      : m_table(table), m_field(field), m_literal(std::move(literal)), m_notDeleted(notDeleted) {}
  KeyType type() const override { return KeyType::Logical; }
  std::uint16_t length() const override { return 1; }
  std::uint16_t decimals() const override { return 0; }
  // Without the deleted test, this is a prefix match against the field's text: literal "A" matches
  // "AB  " but not " A  ". An empty literal (`STAT = ""`) matches every record.
  Status evaluate(KeyValue& out) override {
    if (m_notDeleted) {
      auto d = m_table.deleted();
      if (!d) return d.status();
      out.logical = !*d;
      return Status::ok();
    }
    auto v = m_table.text(m_field);
    if (!v) return v.status();
    out.logical = v->substr(0, m_literal.size()) == m_literal;
    return Status::ok();
  }

 private:
  Table& m_table;
  int m_field;
  std::string m_literal;
  bool m_notDeleted;
};

// Every compile error is Invalid and carries the whole source text.
Status invalid(std::string_view text, const std::string& why) {
  return Status::error(StatusCode::Invalid, "key " + std::string(text) + ": " + why);
}

Result<std::unique_ptr<KeyExpression>> compileKey(std::string_view source, Table& table,
                                                  Workspace* workspace) {
  const std::string text = text::upper(source);
  if (text == "!DELETED()") {
    return std::unique_ptr<KeyExpression>(std::make_unique<Condition>(table, -1, "", true));
  }
  if (const auto eq = text.find('='); eq != std::string::npos) {
    const std::string name = text::trim(text.substr(0, eq));
    // The literal is cut from the original source rather than the upper-cased text, so its case is
    // kept and the comparison is case-sensitive.
    std::string literal = text::trim(std::string_view(source).substr(eq + 1));
    if (literal.size() < 2 || literal.front() != '"' || literal.back() != '"') {
      return invalid(source, "condition needs a quoted text");
    }
    const auto field = table.fieldIndex(name);
    if (!field) return invalid(source, "no field " + name);
    return std::unique_ptr<KeyExpression>(
        std::make_unique<Condition>(table, *field, literal.substr(1, literal.size() - 2), false));
  }
  std::vector<Term> terms;
  std::size_t start = 0;
  // Using `<=` makes an empty source, or a trailing "+", yield one empty term. The terminator
  // `size() + 1` ends the loop after the last term.
  while (start <= text.size()) {
    const auto plus = text.find('+', start);
    std::string term = text::trim(
        text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
    start = plus == std::string::npos ? text.size() + 1 : plus + 1;
    bool dtos = false;
    // A starts-with test. The substring drops "DTOS(" and ")", so "DTOS(DAYIN)", with 11
    // characters, gives substr(5, 5), which is "DAYIN".
    if (term.rfind("DTOS(", 0) == 0 && term.back() == ')') {
      dtos = true;
      term = text::trim(term.substr(5, term.size() - 6));
    }
    Table* owner = &table;
    if (const auto arrow = term.find("->"); arrow != std::string::npos) {
      const std::string alias = text::trim(term.substr(0, arrow));
      term = text::trim(term.substr(arrow + 2));
      // Without a workspace the alias is dropped and the field is looked up in the indexed table
      // itself.
      if (workspace != nullptr) {
        owner = workspace->find(alias);
        if (owner == nullptr) return invalid(source, "no table open as " + alias);
      }
    }
    const auto field = owner->fieldIndex(term);
    if (!field) return invalid(source, "no field " + term);
    const FieldInfo& info = owner->fields()[static_cast<std::size_t>(*field)];
    if (dtos && info.type != 'D') return invalid(source, "DTOS of a non-date");
    terms.push_back({owner, *field, dtos});
  }
  // A numeric key keeps the field's width and decimals, while a date key is 8 wide and a logical
  // key 1 wide. A lone character field falls through to the joined case below.
  if (terms.size() == 1 && !terms[0].dtos) {
    const FieldInfo& f = terms[0].table->fields()[static_cast<std::size_t>(terms[0].field)];
    switch (f.type) {
      case 'N':
        return std::unique_ptr<KeyExpression>(
            std::make_unique<Key>(terms, KeyType::Numeric, f.length, f.decimals));
      case 'D':
        return std::unique_ptr<KeyExpression>(std::make_unique<Key>(terms, KeyType::Date, 8, 0));
      case 'L':
        return std::unique_ptr<KeyExpression>(std::make_unique<Key>(terms, KeyType::Logical, 1, 0));
      default:
        break;
    }
  }
  std::uint16_t length = 0;
  for (const Term& t : terms) {
    const FieldInfo& f = t.table->fields()[static_cast<std::size_t>(t.field)];
    // Joining a numeric, date or logical field without DTOS is refused; for example,
    // "TICKET+WEIGHT" fails on WEIGHT.
    if (!t.dtos && f.type != 'C') return invalid(source, "cannot join field " + f.name);
    length = static_cast<std::uint16_t>(length + (t.dtos ? 8 : f.length));
  }
  return std::unique_ptr<KeyExpression>(
      std::make_unique<Key>(std::move(terms), KeyType::Character, length, 0));
}

}  // namespace
}  // namespace vemba::storage

namespace vemba::testing {

Result<std::unique_ptr<storage::KeyExpression>> TestKeyCompiler::compile(std::string_view source,
                                                                         storage::Table& table) {
  return storage::compileKey(source, table, m_workspace);
}

}  // namespace vemba::testing
