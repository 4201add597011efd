/*
 * Turns an index key's formula text into a storage KeyExpression. compile binds the formula to a
 * WorkspaceData view of the table. It evaluates the formula once on the current record to fix the
 * key's type, width and decimals, and hands the formula and the view to CompiledKey. CompiledKey
 * then re-evaluates the formula for each record and refuses any value whose kind differs from that
 * fixed type.
 */
#include "yard/ExprKeyCompiler.h"

#include <algorithm>
#include <filesystem>

#include "expr/Expression.h"
#include "expr/Value.h"
#include "yard/WorkspaceData.h"

namespace vemba::yard {
namespace {

// The alias a table is known by in the workspace, or its file name without extension.
std::string aliasFor(const storage::Workspace* workspace, const storage::Table& table) {
  // The first area holding this very table object wins. With no workspace, or no match, the file
  // stem is used, so a path ending in Wdata1.DBF gives Wdata1.
  if (workspace != nullptr) {
    for (const auto& area : workspace->areas()) {
      if (area.table == &table) return area.alias;
    }
  }
  return std::filesystem::path(table.path()).stem().string();
}

class CompiledKey final : public storage::KeyExpression {
 public:
  CompiledKey(std::unique_ptr<WorkspaceData> data, expr::Expression expression,
              storage::KeyType type, std::uint16_t length, std::uint16_t decimals)
      : m_data(std::move(data)),
        m_expression(std::move(expression)),
        m_type(type),
        m_length(length),
        m_decimals(decimals) {}

  storage::KeyType type() const override { return m_type; }
  std::uint16_t length() const override { return m_length; }
  std::uint16_t decimals() const override { return m_decimals; }

  // m_value is reused between calls. Only the member of out that matches the key type is written.
  Status evaluate(storage::KeyValue& out) override {
    if (Status s = m_expression.evaluate(m_value); !s) return s;
    switch (m_type) {
      case storage::KeyType::Character:
        if (!m_value.isText()) return wrongKind();
        out.text.assign(m_value.text());
        return Status::ok();
      case storage::KeyType::Numeric:
        if (!m_value.isNumber()) return wrongKind();
        out.number = m_value.number();
        return Status::ok();
      case storage::KeyType::Date:
        if (!m_value.isDate()) return wrongKind();
        out.date = m_value.date();
        return Status::ok();
      case storage::KeyType::Logical:
        if (!m_value.isLogical()) return wrongKind();
        out.logical = m_value.logical();
        return Status::ok();
    }
    // Reached only when m_type holds a value outside the four enumerators handled above.
    return wrongKind();
  }

 private:
  Status wrongKind() const {
    return Status::error(StatusCode::Invalid, "key \"" + m_expression.text() +
                                                  "\" gave a value of another kind than "
                                                  "its index holds");
  }

  std::unique_ptr<WorkspaceData> m_data;  // what the expression reads; outlives it
  expr::Expression m_expression;
  storage::KeyType m_type;
  std::uint16_t m_length;
  std::uint16_t m_decimals;
  expr::Value m_value;
};

// The widths of the fields of `table` the key reads, added up (at most the longest key).
std::uint16_t fieldWidths(const WorkspaceData& data, const expr::Expression& key,
                          storage::Table& table) {
  std::size_t width = 0;
  // Fields that the key reads from other aliases through relations add no width. When no table is
  // selected, nothing counts.
  const auto own = data.selected();  // the table the key is compiled for
  for (const expr::FieldId& field : key.fields()) {
    if (!own || !(field.table == *own)) continue;
    width += table.fields()[static_cast<std::size_t>(field.index)].length;
  }
  // TRIM(TRUCK) on a weighing table sums to 20, the TRUCK width. The cap keeps any sum within
  // kMaxKeySize.
  return static_cast<std::uint16_t>(std::min<std::size_t>(width, storage::kMaxKeySize));
}

}  // namespace

Result<std::unique_ptr<storage::KeyExpression>> ExprKeyCompiler::compile(std::string_view text,
                                                                         storage::Table& table) {
  // env.data points at this view, so it must live as long as the expression; it is moved into the
  // compiled key together with it.
  auto data = std::make_unique<WorkspaceData>(m_workspace, &table, aliasFor(m_workspace, table));
  expr::Environment env;
  env.data = data.get();
  env.functions = m_functions;
  auto compiled = expr::Expression::compile(text, env);
  if (!compiled) return compiled.status();
  expr::Value sample;
  // The sample evaluation reads the current record, so a key that fails here is rejected before
  // any index uses it.
  if (Status s = compiled->evaluate(sample); !s) return s;

  storage::KeyType type = storage::KeyType::Character;
  std::uint16_t length = 0;
  std::uint16_t decimals = 0;
  switch (sample.kind()) {
    case expr::Kind::Text:
      length = static_cast<std::uint16_t>(sample.text().size());
      // A key that trims its fields (TRIM(TRUCK)) gives nothing on a blank record: an index
      // built on an empty table takes the full width of the fields it reads instead.
      if (length == 0) length = fieldWidths(*data, *compiled, table);
      break;
    case expr::Kind::Number: {
      type = storage::KeyType::Numeric;
      // A computed number defaults to 15 wide with 4 decimals. A key that is exactly one field,
      // such as WIN, takes that field's width 6 and decimals 0 instead.
      length = 15;
      decimals = 4;
      if (const auto field = compiled->singleField()) {
        const auto& info = table.fields()[static_cast<std::size_t>(field->index)];
        length = info.length;
        decimals = info.decimals;
      }
      break;
    }
    case expr::Kind::Date:
      type = storage::KeyType::Date;
      // The width is fixed at 8, the same width the catalogue gives every D field.
      length = 8;
      break;
    case expr::Kind::Logical:
      type = storage::KeyType::Logical;
      length = 1;
      break;
    case expr::Kind::Empty:
      // An expression that yields no value kind has nothing to build index entries from, so it is
      // refused.
      return Status::error(StatusCode::Invalid,
                           "key \"" + std::string(text) + "\" has no value to index");
  }
  return std::unique_ptr<storage::KeyExpression>(std::make_unique<CompiledKey>(
      std::move(data), std::move(*compiled), type, length, decimals));
}

}  // namespace vemba::yard
