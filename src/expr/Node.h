#pragma once
// The compiled form of an expression: a tree of nodes, each evaluated into a value that the
// caller owns and reuses. Internal to the library.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expr/DataSource.h"
#include "expr/Error.h"
#include "expr/Value.h"

namespace vemba::expr {

// Where a node's text sits in the expression, to name it in an error.
struct Span {
  std::uint32_t pos = 0;
  std::uint32_t len = 0;
};

// One evaluation: the expression's text and where a failure is described.
struct Frame {
  std::string_view expression;
  Error* error;

  // Describes the failure at `at`; always returns false.
  bool fail(Span at, ErrorKind kind, std::string description) const {
    error->kind = kind;
    error->description = std::move(description);
    error->operation = std::string(expression.substr(at.pos, at.len));
    error->expression = std::string(expression);
    error->position = at.pos;
    return false;
  }
};

class Node {
 public:
  explicit Node(Span span) : m_span(span) {}
  virtual ~Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Evaluates into `out` (whatever it held is overwritten). False after a failure, which is
  // described in the frame.
  virtual bool eval(const Frame& frame, Value& out) const = 0;
  Span span() const { return m_span; }
  // The field this node reads, when it is nothing but a field.
  virtual std::optional<FieldId> field() const { return std::nullopt; }
  // Adds every field this node and the nodes below it read to `out`.
  virtual void collectFields(std::vector<FieldId>& out) const { (void)out; }
  // The parser widens a node's text to the parentheses around it.
  void setSpan(Span span) { m_span = span; }
  // The longest path from this node down to a leaf, counted in nodes (a leaf is 1). The
  // parser keeps it so that no tree is too deep to evaluate or free on the stack.
  std::uint32_t height() const { return m_height; }
  void setHeight(std::uint32_t height) { m_height = height; }

 private:
  Span m_span;
  std::uint32_t m_height = 1;
};

using NodePtr = std::unique_ptr<Node>;

}  // namespace vemba::expr
