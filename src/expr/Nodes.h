#pragma once
// The kinds of node the compiler builds. Internal to the library.

#include <cstdint>
#include <optional>
#include <vector>

#include "expr/DataSource.h"
#include "expr/Functions.h"
#include "expr/Node.h"

namespace vemba::platform {
class Clock;
}

namespace vemba::expr {

class Variables;

enum class BinaryOp {
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  Pow,
  Eq,       // =  (texts: the left begins with the right)
  ExactEq,  // ==
  Ne,       // != <> #  (the negation of =)
  Lt,
  Le,
  Gt,
  Ge,
  Contains,  // $
  And,
  Or,
};
enum class UnaryOp { Neg, Plus, Not };

// Refuses, as a failure at `at`, a value no expression may produce: a number that overflowed
// (infinite or not a number), a text longer than kMaxTextLength, a date outside
// 01/01/0001 … 31/12/9999. True when the value is sound.
bool checkResult(const Frame& frame, Span at, const Value& value);
// `date` moved by the whole part of `days` into `out`; refused when that leaves the range of
// dates. The empty date stays empty.
bool shiftDate(const Frame& frame, Span at, Date date, double days, Value& out);

NodePtr makeConstant(Span span, Value value);
NodePtr makeField(Span span, const DataSource& data, FieldId field);
NodePtr makeVariable(Span span, const Variables& scope, std::int32_t slot);
NodePtr makeBinary(Span span, BinaryOp op, NodePtr left, NodePtr right);
NodePtr makeUnary(Span span, UnaryOp op, NodePtr operand);
// IIF(condition, a, b): only the chosen branch is evaluated.
NodePtr makeIif(Span span, NodePtr condition, NodePtr whenTrue, NodePtr whenFalse);
// REQUIRES: `function` outlives the node (it lives in the registry).
NodePtr makeCall(Span span, const FunctionSpec& function, std::vector<NodePtr> args,
                 std::optional<TableId> table, const DataSource* data,
                 const platform::Clock* clock);

}  // namespace vemba::expr
