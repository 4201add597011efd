// From text to tree: a recursive-descent parser with xBase precedence, lowest first:
//   .OR.  <  .AND.  <  .NOT.  <  = == != <> # < <= > >= $  <  + -  <  * / %  <  ** ^  <  unary - +

#include <algorithm>

#include "expr/Expression.h"
#include "expr/Lexer.h"
#include "expr/Nodes.h"
#include "base/Cp874.h"

namespace vemba::expr {
namespace {

// Built on first use and shared by every Parser whose Environment brings no registry of its own;
// the function-local static makes that first construction thread-safe.
const FunctionRegistry& builtIns() {
  static const FunctionRegistry registry = standardFunctions();
  return registry;
}

// The span from the start of `a` to the end of `b`: a at pos 2 with len 3 and b at pos 8 with len
// 2 give pos 2 and len 8. It takes `b` to end no earlier than `a` starts.
Span join(Span a, Span b) { return {a.pos, b.pos + b.len - a.pos}; }

// How deep a formula may nest brackets, function calls and signs (each one a level of the
// parser's recursion), and how tall its tree may grow (a chain of operators such as
// a+b+c+… adds a level per operator). Formulas come from files the yard edits; a limit turns
// a mistyped or hostile one into a compile error instead of a stack overflow.
constexpr int kMaxNesting = 100;
constexpr std::uint32_t kMaxHeight = 1000;

class Parser {
 public:
  // Members are built in declaration order, so m_lexer exists before advance() runs. m_table
  // starts as the data source's selected table, and advance() loads the first token so that every
  // parse method can look at m_tok directly.
  Parser(std::string_view text, const Environment& env)
      : m_text(text),
        m_env(env),
        m_lexer(text),
        m_functions(env.functions != nullptr ? *env.functions : builtIns()) {
    if (env.data != nullptr) m_table = env.data->selected();
    advance();
  }

  // The tree, or null with error() describing why.
  NodePtr parse() {
    // Parsing starts at the lowest precedence. The whole text must be used, so a token left over
    // after a complete expression, as in "a b", is reported where it stands.
    NodePtr root = parseOr();
    if (!root) return nullptr;
    if (m_tok.kind != Tok::End) return unexpected();
    return root;
  }

  const Error& error() const { return m_error; }

 private:
  // The end of the consumed token is kept before moving on; bracket and call spans use it to reach
  // up to their closing bracket.
  void advance() {
    m_previousEnd = m_tok.span.pos + m_tok.span.len;
    m_tok = m_lexer.next();
  }

  // Counts one level of the parser's recursion while it lives.
  class Level {
   public:
    explicit Level(Parser& p) : m_parser(p) { ++m_parser.m_nesting; }
    ~Level() { --m_parser.m_nesting; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    // The counter rises in the constructor and falls in the destructor, so every early return
    // restores it. The check comes after counting, so the 101st open level fails.
    bool tooDeep() const { return m_parser.m_nesting > kMaxNesting; }

   private:
    Parser& m_parser;
  };

  NodePtr tooDeep(Span at) {
    return fail(at, ErrorKind::Syntax,
                "the expression nests too deeply (more than " + std::to_string(kMaxNesting) +
                    " levels of brackets, calls and signs)");
  }

  // A node built over children `below` levels tall, or null (a compile error) when that makes
  // the tree too tall.
  NodePtr placed(NodePtr node, std::uint32_t below) {
    // A node is one taller than its tallest child. In a+b+c… each further operator adds one, so a
    // long chain crosses kMaxHeight even though leftAssociative loops and never deepens the
    // nesting count.
    node->setHeight(below + 1);
    if (node->height() <= kMaxHeight) return node;
    return fail(node->span(), ErrorKind::Syntax,
                "the expression is too long (more than " + std::to_string(kMaxHeight) +
                    " operations inside one another)");
  }

  // Fills every field of m_error and returns null, so that callers can write return fail(...).
  // operation is the text that `at` covers and position is its offset.
  NodePtr fail(Span at, ErrorKind kind, std::string description) {
    m_error.kind = kind;
    m_error.description = std::move(description);
    m_error.operation = std::string(m_text.substr(at.pos, at.len));
    m_error.expression = std::string(m_text);
    m_error.position = at.pos;
    return nullptr;
  }

  NodePtr unexpected() {
    // A Bad token carries the lexer's own message in its text, and that message becomes the
    // description.
    if (m_tok.kind == Tok::Bad) return fail(m_tok.span, ErrorKind::Syntax, m_tok.text);
    if (m_tok.kind == Tok::End) {
      return fail(m_tok.span, ErrorKind::Syntax, "syntax error: the expression ends too early");
    }
    return fail(m_tok.span, ErrorKind::Syntax, "syntax error");
  }

  // On a mismatch the error is recorded but the token is left unconsumed.
  bool expect(Tok kind) {
    if (m_tok.kind != kind) {
      unexpected();
      return false;
    }
    advance();
    return true;
  }

  // Parses operands with `next`, joined by operators that opOf accepts, and folds them to the
  // left, so a-b-c becomes (a-b)-c. A failed right operand returns null and keeps the m_error that
  // was set deeper down.
  template <typename Next, typename OpOf>
  NodePtr leftAssociative(Next next, OpOf opOf) {
    NodePtr left = (this->*next)();
    while (left) {
      BinaryOp op;
      // opOf may write op even when it returns false (parseSum writes Sub for any token), so op is
      // used only after a true return.
      if (!opOf(m_tok.kind, op)) break;
      advance();
      NodePtr right = (this->*next)();
      if (!right) return nullptr;
      const Span span = join(left->span(), right->span());
      const std::uint32_t below = std::max(left->height(), right->height());
      left = placed(makeBinary(span, op, std::move(left), std::move(right)), below);
    }
    return left;
  }

  NodePtr parseOr() {
    return leftAssociative(&Parser::parseAnd, [](Tok t, BinaryOp& op) {
      op = BinaryOp::Or;
      return t == Tok::Or;
    });
  }

  NodePtr parseAnd() {
    return leftAssociative(&Parser::parseNot, [](Tok t, BinaryOp& op) {
      op = BinaryOp::And;
      return t == Tok::And;
    });
  }

  // .NOT. binds more loosely than comparisons, so .NOT. a = b negates the comparison. Each stacked
  // .NOT. recurses and is counted by Level.
  NodePtr parseNot() {
    if (m_tok.kind != Tok::Not) return parseRelation();
    const Span start = m_tok.span;
    const Level level(*this);
    if (level.tooDeep()) return tooDeep(start);
    advance();
    NodePtr operand = parseNot();
    if (!operand) return nullptr;
    const Span span = join(start, operand->span());
    const std::uint32_t below = operand->height();
    return placed(makeUnary(span, UnaryOp::Not, std::move(operand)), below);
  }

  // Relations are left-associative as well, so a < b < c parses as (a < b) < c.
  NodePtr parseRelation() {
    return leftAssociative(&Parser::parseSum, [](Tok t, BinaryOp& op) {
      switch (t) {
        case Tok::Eq:
          op = BinaryOp::Eq;
          return true;
        case Tok::ExactEq:
          op = BinaryOp::ExactEq;
          return true;
        case Tok::Ne:
          op = BinaryOp::Ne;
          return true;
        case Tok::Lt:
          op = BinaryOp::Lt;
          return true;
        case Tok::Le:
          op = BinaryOp::Le;
          return true;
        case Tok::Gt:
          op = BinaryOp::Gt;
          return true;
        case Tok::Ge:
          op = BinaryOp::Ge;
          return true;
        case Tok::Dollar:
          op = BinaryOp::Contains;
          return true;
        default:
          return false;
      }
    });
  }

  NodePtr parseSum() {
    return leftAssociative(&Parser::parseProduct, [](Tok t, BinaryOp& op) {
      op = t == Tok::Plus ? BinaryOp::Add : BinaryOp::Sub;
      return t == Tok::Plus || t == Tok::Minus;
    });
  }

  NodePtr parseProduct() {
    return leftAssociative(&Parser::parsePower, [](Tok t, BinaryOp& op) {
      switch (t) {
        case Tok::Star:
          op = BinaryOp::Mul;
          return true;
        case Tok::Slash:
          op = BinaryOp::Div;
          return true;
        case Tok::Percent:
          op = BinaryOp::Mod;
          return true;
        default:
          return false;
      }
    });
  }

  // Power is left-associative here too: 2 ** 3 ** 2 parses as (2 ** 3) ** 2.
  NodePtr parsePower() {
    return leftAssociative(&Parser::parseUnary, [](Tok t, BinaryOp& op) {
      op = BinaryOp::Pow;
      return t == Tok::Power;
    });
  }

  // Signs sit below power, so -2 ** 2 parses as (-2) ** 2. .NOT. is accepted here as well, so it
  // can start an operand, as in a + .NOT. b.
  NodePtr parseUnary() {
    UnaryOp op;
    switch (m_tok.kind) {
      case Tok::Minus:
        op = UnaryOp::Neg;
        break;
      case Tok::Plus:
        op = UnaryOp::Plus;
        break;
      case Tok::Not:
        op = UnaryOp::Not;
        break;
      default:
        return parsePrimary();
    }
    const Span start = m_tok.span;
    const Level level(*this);
    if (level.tooDeep()) return tooDeep(start);
    advance();
    NodePtr operand = parseUnary();
    if (!operand) return nullptr;
    const Span span = join(start, operand->span());
    const std::uint32_t below = operand->height();
    return placed(makeUnary(span, op, std::move(operand)), below);
  }

  NodePtr parsePrimary() {
    // The token is copied because advance() overwrites m_tok.
    const Token tok = m_tok;
    switch (tok.kind) {
      case Tok::Number:
        advance();
        return makeConstant(tok.span, Value::ofNumber(tok.number));
      case Tok::String:
        advance();
        return makeConstant(tok.span, Value::ofText(tok.text));
      case Tok::Logical:
        advance();
        return makeConstant(tok.span, Value::ofLogical(tok.logical));
      case Tok::LParen: {
        const Level level(*this);
        if (level.tooDeep()) return tooDeep(tok.span);
        advance();
        NodePtr inner = parseOr();
        if (!inner || !expect(Tok::RParen)) return nullptr;
        // The inner node's span is widened over the brackets so that errors quote the bracketed
        // text; brackets add no node and no tree height.
        inner->setSpan({tok.span.pos, m_previousEnd - tok.span.pos});
        return inner;
      }
      case Tok::Name:
        advance();
        // A name followed by ( is a call and a name followed by -> is an alias; any other name is
        // a field or a variable.
        if (m_tok.kind == Tok::LParen) return parseCall(tok);
        if (m_tok.kind == Tok::Arrow) {
          advance();
          return parseAliased(tok);
        }
        return resolveName(tok);
      default:
        return unexpected();
    }
  }

  NodePtr parseCall(const Token& name) {
    const Level level(*this);
    if (level.tooDeep()) return tooDeep(name.span);
    advance();  // (
    std::vector<NodePtr> args;
    // F() has no arguments, but each empty slot between commas becomes an empty-Value constant.
    // For example, F(,) pushes one for the comma and one before the ), which gives two arguments.
    if (m_tok.kind == Tok::RParen) {
      advance();
    } else {
      for (;;) {
        if (m_tok.kind == Tok::Comma || m_tok.kind == Tok::RParen) {
          args.push_back(makeConstant(m_tok.span, Value()));  // left out: empty
        } else {
          NodePtr arg = parseOr();
          if (!arg) return nullptr;
          args.push_back(std::move(arg));
        }
        if (m_tok.kind == Tok::Comma) {
          advance();
          continue;
        }
        if (!expect(Tok::RParen)) return nullptr;
        break;
      }
    }
    const Span span{name.span.pos, m_previousEnd - name.span.pos};
    std::uint32_t below = 0;
    // The call stands one above its tallest argument; a call with no arguments gets height 1.
    for (const NodePtr& arg : args) below = std::max(below, arg->height());
    const std::string upperName = text::upper(name.text);
    // IIF and IF are handled before the registry lookup, need exactly three arguments and get
    // their own node.
    if (upperName == "IIF" || upperName == "IF") {
      if (args.size() != 3) return argumentCount(name, upperName, 3, 3, args.size());
      return placed(makeIif(span, std::move(args[0]), std::move(args[1]), std::move(args[2])),
                    below);
    }
    // All arguments are parsed before the name is looked up, so a syntax error inside them is
    // reported ahead of an unknown function.
    const FunctionSpec* function = m_functions.find(name.text);
    if (function == nullptr) return fail(name.span, ErrorKind::UnknownFunction, "unknown function");
    const auto count = static_cast<int>(args.size());
    if (count < function->minArgs || count > function->maxArgs) {
      return argumentCount(name, function->name, function->minArgs, function->maxArgs, args.size());
    }
    // The call keeps the m_table in force now, so a table function inside an alias->( … ) group
    // refers to that alias's table.
    return placed(makeCall(span, *function, std::move(args), m_table, m_env.data, m_env.clock),
                  below);
  }

  NodePtr argumentCount(const Token& name, const std::string& shown, int min, int max,
                        std::size_t given) {
    // The text shows a range only when min and max differ: min 1, max 3 and 4 given produce "(NAME
    // takes 1 to 3, not 4)".
    std::string wanted = std::to_string(min);
    if (max != min) wanted += " to " + std::to_string(max);
    return fail(name.span, ErrorKind::ArgumentCount,
                "wrong number of arguments (" + shown + " takes " + wanted + ", not " +
                    std::to_string(given) + ")");
  }

  NodePtr parseAliased(const Token& alias) {
    const std::string upperAlias = text::upper(alias.text);
    // M-> and MEMVAR-> look only among the variables and never at fields of the selected table.
    if (upperAlias == "M" || upperAlias == "MEMVAR") {
      const Token name = m_tok;
      if (!expect(Tok::Name)) return nullptr;
      const Span span = join(alias.span, name.span);
      if (auto node = variable(name, span)) return node;
      return fail(span, ErrorKind::UnknownName, "unknown public value");
    }
    std::optional<TableId> table;
    // FIELD-> means the selected table and fails when none is selected. Any other alias is looked
    // up in the data source, and without a data source every alias is unknown.
    if (upperAlias == "FIELD") {
      table = m_table;
    } else if (m_env.data != nullptr) {
      table = m_env.data->findAlias(alias.text);
    }
    if (!table) return fail(alias.span, ErrorKind::UnknownAlias, "unknown alias");

    // alias->( … ) compiles the bracketed expression with the alias's table as the one that bare
    // names and table functions use. The outer table is restored before the error check, so it
    // also comes back when parsing fails.
    if (m_tok.kind == Tok::LParen) {
      const Level level(*this);
      if (level.tooDeep()) return tooDeep(m_tok.span);
      advance();
      const auto outer = m_table;
      m_table = table;
      NodePtr inner = parseOr();
      m_table = outer;
      if (!inner || !expect(Tok::RParen)) return nullptr;
      return inner;
    }
    const Token name = m_tok;
    if (!expect(Tok::Name)) return nullptr;
    const Span span = join(alias.span, name.span);
    // m_env.data is not null here: `table` came either from findAlias on it or from m_table, which
    // is set only from it.
    const auto field = m_env.data->findField(*table, name.text);
    if (!field) return fail(span, ErrorKind::UnknownField, "unknown field");
    return makeField(span, *m_env.data, *field);
  }

  NodePtr variable(const Token& name, Span span) {
    // Scopes are tried in the order the environment lists them, and the first that has the name
    // wins; null scopes are skipped.
    for (const Variables* scope : m_env.scopes) {
      if (scope == nullptr) continue;
      if (const auto slot = scope->find(name.text)) return makeVariable(span, *scope, *slot);
    }
    return nullptr;
  }

  NodePtr resolveName(const Token& name) {
    // A field of the current table shadows a variable of the same name; M-> reaches the variable
    // instead.
    if (m_table && m_env.data != nullptr) {
      if (const auto field = m_env.data->findField(*m_table, name.text)) {
        return makeField(name.span, *m_env.data, *field);
      }
    }
    if (auto node = variable(name, name.span)) return node;
    return fail(name.span, ErrorKind::UnknownName, "unknown name");
  }

  std::string_view m_text;
  const Environment& m_env;
  Lexer m_lexer;
  const FunctionRegistry& m_functions;
  std::optional<TableId> m_table;  // the table bare field names and table functions refer to
  Token m_tok;
  std::uint32_t m_previousEnd = 0;  // the end of the token consumed last
  int m_nesting = 0;                 // levels of brackets, calls and signs now open
  Error m_error;
};

}  // namespace

Expression::Expression(std::string text, std::unique_ptr<Node> root)
    : m_text(std::move(text)), m_root(std::move(root)) {}
Expression::Expression(Expression&&) noexcept = default;
Expression& Expression::operator=(Expression&&) noexcept = default;
Expression::~Expression() = default;

// An Expression is built only around a successful root. On failure the parser's Error is copied
// into `detail` when one is given, and the Status made from it is returned.
Result<Expression> Expression::compile(std::string_view text, const Environment& env,
                                       Error* detail) {
  Parser parser(text, env);
  NodePtr root = parser.parse();
  if (!root) {
    if (detail != nullptr) *detail = parser.error();
    return parser.error().toStatus();
  }
  return Expression(std::string(text), std::move(root));
}

std::optional<FieldId> Expression::singleField() const { return m_root->field(); }

std::vector<FieldId> Expression::fields() const {
  std::vector<FieldId> out;
  m_root->collectFields(out);
  return out;
}

Status Expression::evaluate(Value& out) const {
  // The frame gives the nodes the expression text and m_error; a node that fails fills m_error and
  // returns false, and the Status is built from that.
  const Frame frame{m_text, &m_error};
  if (m_root->eval(frame, out)) return Status::ok();
  return m_error.toStatus();
}

// The Result form wraps the out-parameter form and passes a failed Status through unchanged.
Result<Value> Expression::evaluate() const {
  Value out;
  Status s = evaluate(out);
  if (!s.isOk()) return s;
  return out;
}

}  // namespace vemba::expr
