#pragma once
// The formula language: one line of text compiled once into a tree, then evaluated as often as
// needed (an index key per record, a report line per row). Names are resolved when compiling,
// without regard to case, in this order:
//   1. alias->field: a field of the open table known by that alias (alias->(expr) evaluates expr
//      with that table in place of the selected one; M->name reads a public value);
//   2. a bare name that is a field of the selected table;
//   3. a public value, searched scope by scope;
//   4. name(…): a function of the registry, or IIF/IF.
// A name that resolves to nothing, a wrong number of arguments or a syntax error fails the
// compile; an operand of the wrong kind fails the evaluation. Both are described by an Error.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "expr/DataSource.h"
#include "expr/Error.h"
#include "expr/Functions.h"
#include "expr/Value.h"
#include "expr/Variables.h"
#include "base/Status.h"

namespace vemba::platform {
class Clock;
}

namespace vemba::expr {

class Node;

// What an expression may see. Everything pointed to must outlive the expressions compiled
// with it.
struct Environment {
  const DataSource* data = nullptr;             // none: no table names resolve
  std::vector<const Variables*> scopes;         // public values, searched first to last
  const FunctionRegistry* functions = nullptr;  // none: the standard functions
  const platform::Clock* clock = nullptr;       // for DATE() and TIME(); none: they fail
};

class Expression {
 public:
  // Compiles `text` (CP874). On failure the Status describes the error; `detail`, when given,
  // receives it in parts.
  static Result<Expression> compile(std::string_view text, const Environment& env,
                                    Error* detail = nullptr);

  Expression(Expression&&) noexcept;
  Expression& operator=(Expression&&) noexcept;
  ~Expression();

  const std::string& text() const { return m_text; }
  // The field the expression consists of, when it is one field and nothing else (an index on a
  // numeric field takes that field's width and decimals).
  std::optional<FieldId> singleField() const;
  // Every field the expression reads, in the order written (a field read twice is listed twice).
  std::vector<FieldId> fields() const;

  // Evaluates against the current records and public values into `out`, reusing its buffer:
  // the hot path allocates nothing once `out` and the tree's own buffers have grown. Not
  // re-entrant: one evaluation of an expression at a time.
  Status evaluate(Value& out) const;
  Result<Value> evaluate() const;

  // The parts of the error of the last failed evaluation.
  const Error& lastError() const { return m_error; }

 private:
  Expression(std::string text, std::unique_ptr<Node> root);

  std::string m_text;
  std::unique_ptr<Node> m_root;
  mutable Error m_error;
};

}  // namespace vemba::expr
