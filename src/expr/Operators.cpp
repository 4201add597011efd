// The operators of the formula language.

#include <cmath>

#include "expr/Nodes.h"
#include "expr/Numbers.h"

namespace vemba::expr {
namespace {

// The operator as named in error messages; Ne always shows as "<>", whichever of its spellings was
// written.
std::string_view opText(BinaryOp op) {
  switch (op) {
    case BinaryOp::Add:
      return "+";
    case BinaryOp::Sub:
      return "-";
    case BinaryOp::Mul:
      return "*";
    case BinaryOp::Div:
      return "/";
    case BinaryOp::Mod:
      return "%";
    case BinaryOp::Pow:
      return "**";
    case BinaryOp::Eq:
      return "=";
    case BinaryOp::ExactEq:
      return "==";
    case BinaryOp::Ne:
      return "<>";
    case BinaryOp::Lt:
      return "<";
    case BinaryOp::Le:
      return "<=";
    case BinaryOp::Gt:
      return ">";
    case BinaryOp::Ge:
      return ">=";
    case BinaryOp::Contains:
      return "$";
    case BinaryOp::And:
      return ".AND.";
    case BinaryOp::Or:
      return ".OR.";
  }
  return "?";
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// Ordering of two values of one kind: <0, 0 or >0. Texts are ordered by character code, and a
// left text that begins with the right one counts as equal to it, so that <= and >= agree with
// `=`. REQUIRES: same kind, not empty.
int order(const Value& a, const Value& b) {
  switch (a.kind()) {
    case Kind::Text:
      // The prefix test comes first, so "ABC" against "AB" is 0 and both "ABC" <= "AB" and "ABC"
      // >= "AB" hold, while "AB" against "ABC" is -1 by plain comparison. Any text against the
      // empty text is 0.
      if (startsWith(a.text(), b.text())) return 0;
      return a.text() < b.text() ? -1 : 1;
    case Kind::Number:
      if (sameNumber(a.number(), b.number())) return 0;
      return a.number() < b.number() ? -1 : 1;
    case Kind::Date:
      return a.date() == b.date() ? 0 : (a.date() < b.date() ? -1 : 1);
    case Kind::Logical:
      // False orders before true: true minus false gives 1.
      return static_cast<int>(a.logical()) - static_cast<int>(b.logical());
    case Kind::Empty:
      break;
  }
  return 0;
}

class BinaryNode final : public Node {
 public:
  BinaryNode(Span span, BinaryOp op, NodePtr left, NodePtr right)
      : Node(span), m_op(op), m_left(std::move(left)), m_right(std::move(right)) {}

  bool eval(const Frame& frame, Value& out) const override {
    // The left operand is evaluated straight into `out`, which then holds both the left input and
    // the result; the right one goes into m_scratch, so repeated evaluation reuses the same value
    // buffers.
    if (!m_left->eval(frame, out)) return false;
    // .AND. and .OR. branch off before the right operand is evaluated, because logic may not need
    // it.
    if (m_op == BinaryOp::And || m_op == BinaryOp::Or) return logic(frame, out);
    Value& r = m_scratch;
    if (!m_right->eval(frame, r)) return false;
    switch (m_op) {
      case BinaryOp::Add:
        // Results of + - * / % ** pass checkResult, so a sum that overflows to infinity fails here
        // instead of being returned.
        return add(frame, out, r) && checkResult(frame, span(), out);
      case BinaryOp::Sub:
        return subtract(frame, out, r) && checkResult(frame, span(), out);
      case BinaryOp::Mul:
      case BinaryOp::Div:
      case BinaryOp::Mod:
      case BinaryOp::Pow:
        return arithmetic(frame, out, r) && checkResult(frame, span(), out);
      case BinaryOp::Contains:
        // True when the left text occurs in the right; an empty left text gives false, although
        // find would match it at position 0.
        if (!out.isText() || !r.isText()) return wrongKinds(frame, out, r);
        out.setLogical(!out.text().empty() && r.text().find(out.text()) != std::string::npos);
        return true;
      default:
        return compare(frame, out, r);
    }
  }

 private:
  bool wrongKinds(const Frame& frame, const Value& a, const Value& b) const {
    return frame.fail(span(), ErrorKind::WrongKind,
                      "wrong kind of operand for " + std::string(opText(m_op)) + " (" +
                          std::string(kindName(a.kind())) + " and " +
                          std::string(kindName(b.kind())) + ")");
  }

  bool tooLong(const Frame& frame) const {
    return frame.fail(span(), ErrorKind::BadArgument,
                      "text longer than " + std::to_string(kMaxTextLength) + " characters");
  }

  bool logic(const Frame& frame, Value& out) const {
    if (!out.isLogical()) return notLogical(frame, *m_left, out);
    // Stop as soon as the result is known.
    if (out.logical() == (m_op == BinaryOp::Or)) return true;
    if (!m_right->eval(frame, out)) return false;
    if (!out.isLogical()) return notLogical(frame, *m_right, out);
    return true;
  }

  bool notLogical(const Frame& frame, const Node& operand, const Value& v) const {
    return frame.fail(operand.span(), ErrorKind::WrongKind,
                      "operand of " + std::string(opText(m_op)) + " must be a logical, not a " +
                          std::string(kindName(v.kind())));
  }

  bool add(const Frame& frame, Value& out, const Value& r) const {
    if (out.isText() && r.isText()) {
      // The combined length is checked before appending, so a text over kMaxTextLength is never
      // built.
      if (out.text().size() + r.text().size() > kMaxTextLength) return tooLong(frame);
      out.appendText(r.text());
    } else if (out.isNumber() && r.isNumber()) {
      out.setNumber(out.number() + r.number());
    } else if (out.isDate() && r.isNumber()) {
      // Date plus number moves the date by the whole part of the number; number plus date is
      // handled the same way, with the date taken from r.
      return shiftDate(frame, span(), out.date(), r.number(), out);
    } else if (out.isNumber() && r.isDate()) {
      return shiftDate(frame, span(), r.date(), out.number(), out);
    } else {
      return wrongKinds(frame, out, r);
    }
    return true;
  }

  bool subtract(const Frame& frame, Value& out, const Value& r) const {
    if (out.isNumber() && r.isNumber()) {
      out.setNumber(out.number() - r.number());
    } else if (out.isDate() && r.isDate()) {
      // Date minus date gives the number of days between them as a number.
      out.setNumber(static_cast<double>(out.date().daysSince(r.date())));
    } else if (out.isDate() && r.isNumber()) {
      return shiftDate(frame, span(), out.date(), -r.number(), out);
    } else if (out.isText() && r.isText()) {
      if (out.text().size() + r.text().size() > kMaxTextLength) return tooLong(frame);
      // Joins the texts with the left one's trailing blanks moved to the end.
      std::string& buffer = out.editText();
      const auto kept = buffer.find_last_not_of(' ');
      const std::size_t keep = kept == std::string::npos ? 0 : kept + 1;
      const std::size_t blanks = buffer.size() - keep;
      buffer.resize(keep);
      buffer.append(r.text());
      buffer.append(blanks, ' ');
    } else {
      return wrongKinds(frame, out, r);
    }
    return true;
  }

  bool arithmetic(const Frame& frame, Value& out, const Value& r) const {
    if (!out.isNumber() || !r.isNumber()) return wrongKinds(frame, out, r);
    const double a = out.number();
    const double b = r.number();
    switch (m_op) {
      case BinaryOp::Mul:
        out.setNumber(a * b);
        break;
      // Division by zero gives 0, without a message.
      case BinaryOp::Div:
        out.setNumber(b == 0 ? 0 : a / b);
        break;
      case BinaryOp::Mod:
        // Mod with a zero divisor also gives 0, and unlike MOD the result keeps fmod's sign, that
        // of a: -7 % 3 is -1.
        out.setNumber(b == 0 ? 0 : std::fmod(a, b));
        break;
      default: {
        // A negative base with a fractional exponent gives NaN and is refused here; a result too
        // large, such as 10 ** 400, becomes infinity and is refused by checkResult afterwards.
        const double p = std::pow(a, b);
        if (std::isnan(p)) {
          return frame.fail(span(), ErrorKind::BadArgument, "no real power of a negative number");
        }
        out.setNumber(p);
      }
    }
    return true;
  }

  bool compare(const Frame& frame, Value& out, const Value& r) const {
    const bool equality = m_op == BinaryOp::Eq || m_op == BinaryOp::ExactEq || m_op == BinaryOp::Ne;
    bool result = false;
    // Only =, == and != accept an empty operand: empty = empty is true, empty = 5 false, and empty
    // < 5 fails as a wrong kind.
    if (out.isEmpty() || r.isEmpty()) {
      // Empty equals only empty; it has no order.
      if (!equality) return wrongKinds(frame, out, r);
      result = out.isEmpty() && r.isEmpty();
      if (m_op == BinaryOp::Ne) result = !result;
    } else if (out.kind() != r.kind()) {
      return wrongKinds(frame, out, r);
    } else if (m_op == BinaryOp::ExactEq) {
      // == compares texts exactly, so "ABC" == "AB" is false while "ABC" = "AB" is true; for other
      // kinds it agrees with =.
      result = out.isText() ? out.text() == r.text() : order(out, r) == 0;
    } else {
      const int c = order(out, r);
      switch (m_op) {
        case BinaryOp::Eq:
          result = c == 0;
          break;
        case BinaryOp::Ne:
          result = c != 0;
          break;
        case BinaryOp::Lt:
          result = c < 0;
          break;
        case BinaryOp::Le:
          result = c <= 0;
          break;
        case BinaryOp::Gt:
          result = c > 0;
          break;
        default:
          result = c >= 0;
          break;
      }
    }
    out.setLogical(result);
    return true;
  }

  // Collects from both operands, including the right one of .AND. or .OR., even though evaluation
  // may skip it.
  void collectFields(std::vector<FieldId>& out) const override {
    m_left->collectFields(out);
    m_right->collectFields(out);
  }

  BinaryOp m_op;
  NodePtr m_left;
  NodePtr m_right;
  // Mutable because eval is const yet writes the right operand here on every call.
  mutable Value m_scratch;  // the right operand, its buffer kept between evaluations
};

class UnaryNode final : public Node {
 public:
  UnaryNode(Span span, UnaryOp op, NodePtr operand)
      : Node(span), m_op(op), m_operand(std::move(operand)) {}

  bool eval(const Frame& frame, Value& out) const override {
    if (!m_operand->eval(frame, out)) return false;
    if (m_op == UnaryOp::Not) {
      if (!out.isLogical()) return wrong(frame, out, "logical");
      out.setLogical(!out.logical());
      return true;
    }
    // Unary plus only checks that its operand is a number and leaves the value unchanged.
    if (!out.isNumber()) return wrong(frame, out, "number");
    if (m_op == UnaryOp::Neg) out.setNumber(-out.number());
    return true;
  }

 private:
  bool wrong(const Frame& frame, const Value& v, const char* wanted) const {
    const char* op = m_op == UnaryOp::Not ? ".NOT." : (m_op == UnaryOp::Neg ? "-" : "+");
    return frame.fail(span(), ErrorKind::WrongKind,
                      std::string("operand of ") + op + " must be a " + wanted + ", not a " +
                          std::string(kindName(v.kind())));
  }

  void collectFields(std::vector<FieldId>& out) const override { m_operand->collectFields(out); }

  UnaryOp m_op;
  NodePtr m_operand;
};

class IifNode final : public Node {
 public:
  IifNode(Span span, NodePtr condition, NodePtr whenTrue, NodePtr whenFalse)
      : Node(span),
        m_condition(std::move(condition)),
        m_true(std::move(whenTrue)),
        m_false(std::move(whenFalse)) {}

  bool eval(const Frame& frame, Value& out) const override {
    if (!m_condition->eval(frame, out)) return false;
    if (!out.isLogical()) {
      return frame.fail(
          m_condition->span(), ErrorKind::WrongKind,
          "condition of IIF must be a logical, not a " + std::string(kindName(out.kind())));
    }
    // Only the chosen branch runs, so a failure the other branch would raise is never reported;
    // the branch overwrites the condition's value in `out`.
    return (out.logical() ? m_true : m_false)->eval(frame, out);
  }
  // Fields of both branches are collected, whatever the condition would choose.
  void collectFields(std::vector<FieldId>& out) const override {
    m_condition->collectFields(out);
    m_true->collectFields(out);
    m_false->collectFields(out);
  }

 private:
  NodePtr m_condition;
  NodePtr m_true;
  NodePtr m_false;
};

}  // namespace

NodePtr makeBinary(Span span, BinaryOp op, NodePtr left, NodePtr right) {
  return std::make_unique<BinaryNode>(span, op, std::move(left), std::move(right));
}

NodePtr makeUnary(Span span, UnaryOp op, NodePtr operand) {
  return std::make_unique<UnaryNode>(span, op, std::move(operand));
}

NodePtr makeIif(Span span, NodePtr condition, NodePtr whenTrue, NodePtr whenFalse) {
  return std::make_unique<IifNode>(span, std::move(condition), std::move(whenTrue),
                                   std::move(whenFalse));
}

}  // namespace vemba::expr
