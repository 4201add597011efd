// The nodes that produce values: constants, fields, public values and function calls.

#include "expr/Nodes.h"
#include "expr/Variables.h"

namespace vemba::expr {
namespace {

// Holds a value fixed at compile time; its eval never fails.
class ConstantNode final : public Node {
 public:
  ConstantNode(Span span, Value value) : Node(span), m_value(std::move(value)) {}
  bool eval(const Frame&, Value& out) const override {
    out = m_value;
    return true;
  }

 private:
  Value m_value;
};

class FieldNode final : public Node {
 public:
  FieldNode(Span span, const DataSource& data, FieldId field)
      : Node(span), m_data(data), m_field(field) {}
  // Reads the field's current value through the data source. A failed read becomes a
  // DataUnavailable error at this node's span, carrying the source's message.
  bool eval(const Frame& frame, Value& out) const override {
    const Status s = m_data.read(m_field, out);
    if (s.isOk()) return true;
    return frame.fail(span(), ErrorKind::DataUnavailable, "field cannot be read: " + s.message());
  }
  std::optional<FieldId> field() const override { return m_field; }
  // Fields are pushed in tree order. Call nodes recurse through their arguments left to right, so
  // the list follows the order written.
  void collectFields(std::vector<FieldId>& out) const override { out.push_back(m_field); }

 private:
  const DataSource& m_data;
  FieldId m_field;
};

class VariableNode final : public Node {
 public:
  // Holds the scope by reference with a slot resolved at compile time, so the scope must outlive
  // the expression.
  VariableNode(Span span, const Variables& scope, std::int32_t slot)
      : Node(span), m_scope(scope), m_slot(slot) {}
  bool eval(const Frame& frame, Value& out) const override {
    // A failed read of the slot is reported as a public value that no longer exists.
    if (m_scope.read(m_slot, out)) return true;
    return frame.fail(span(), ErrorKind::DataUnavailable, "public value no longer exists");
  }

 private:
  const Variables& m_scope;
  std::int32_t m_slot;
};

class CallNode final : public Node {
 public:
  CallNode(Span span, const FunctionSpec& function, std::vector<NodePtr> args,
           std::optional<TableId> table, const DataSource* data, const platform::Clock* clock)
      : Node(span),
        m_function(function),
        m_args(std::move(args)),
        m_values(m_args.size()),
        m_table(table),
        m_data(data),
        m_clock(clock) {}

  bool eval(const Frame& frame, Value& out) const override {
    // All arguments are evaluated left to right before the function runs. The first failure stops
    // evaluation, and that child has already recorded its error in the frame.
    for (std::size_t i = 0; i < m_args.size(); ++i) {
      if (!m_args[i]->eval(frame, m_values[i])) return false;
    }
    // The Call points at m_values and at out, so the function writes its result straight into the
    // caller's value. m_values is shared across evaluations, which is why one expression must not
    // be evaluated twice at once.
    Call call(m_values.data(), m_values.size(), out, m_function.name, m_table, m_data, m_clock);
    // Even a successful run is passed through checkResult before it counts.
    if (m_function.run(call)) return checkResult(frame, span(), out);
    // A function that returned false without calling fail() is reported as BadArgument "NAME gave
    // no value", so every failure carries a description.
    if (!call.failed()) call.fail(ErrorKind::BadArgument, m_function.name + " gave no value");
    return frame.fail(span(), call.errorKind(), call.errorDescription());
  }
  void collectFields(std::vector<FieldId>& out) const override {
    for (const NodePtr& arg : m_args) arg->collectFields(out);
  }

 private:
  // The spec is held by reference, so the registry that owns it must outlive this node.
  const FunctionSpec& m_function;
  std::vector<NodePtr> m_args;
  mutable std::vector<Value> m_values;  // the evaluated arguments, buffers kept between calls
  std::optional<TableId> m_table;
  const DataSource* m_data;
  const platform::Clock* m_clock;
};

}  // namespace

NodePtr makeConstant(Span span, Value value) {
  return std::make_unique<ConstantNode>(span, std::move(value));
}

NodePtr makeField(Span span, const DataSource& data, FieldId field) {
  return std::make_unique<FieldNode>(span, data, field);
}

NodePtr makeVariable(Span span, const Variables& scope, std::int32_t slot) {
  return std::make_unique<VariableNode>(span, scope, slot);
}

NodePtr makeCall(Span span, const FunctionSpec& function, std::vector<NodePtr> args,
                 std::optional<TableId> table, const DataSource* data,
                 const platform::Clock* clock) {
  return std::make_unique<CallNode>(span, function, std::move(args), table, data, clock);
}

}  // namespace vemba::expr
