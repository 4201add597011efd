/*
 * Tests expression compilation and evaluation against the SampleYard tables, public values and
 * function registry. Compile resolves names and checks function arity once; each evaluate reads
 * the record the table currently stands on. Failures return a Status whose details are kept in an
 * Error: compile errors go through the optional out-parameter, and evaluation errors go through
 * lastError. The last test checks that nesting depth and operator chains are bounded with syntax
 * errors.
 */
#include "expr/Expression.h"

#include <gtest/gtest.h>

#include "SampleYard.h"

namespace vemba::expr {
namespace {

using namespace vemba::testing;

// Fails the test with the compile message when compilation fails.
Expression compileOk(std::string_view text, const Environment& env) {
  auto compiled = Expression::compile(text, env);
  EXPECT_TRUE(compiled.isOk()) << compiled.status().message();
  return std::move(compiled).value();
}

TEST(Expression, CompiledOnceAndEvaluatedForEachRecord) {
  SampleYard yard;
  const Expression key = compileOk("stat+dtos(dayout)+tmout", yard.env());
  Value out;
  ASSERT_TRUE(key.evaluate(out).isOk());
  // Record 2 gives a different key of the same 17-character width, so keys built this way stay
  // comparable.
  EXPECT_EQ(out.text(), "22009070309:02:11");
  yard.data.go(yard.wdata, 2);
  ASSERT_TRUE(key.evaluate(out).isOk());
  EXPECT_EQ(out.text(), "1" + std::string(16, ' '));
  // singleField is set only when the whole expression is a single field reference; the alias form
  // resolves to the same FieldId as a direct lookup.
  EXPECT_FALSE(key.singleField().has_value());
  EXPECT_EQ(compileOk("wdata->WIN", yard.env()).singleField(),
            yard.data.findField(yard.wdata, "win"));
  // Bare names were bound to the table selected at compile time.
  yard.data.select(yard.company);
  yard.data.go(yard.wdata, 1);
  ASSERT_TRUE(key.evaluate(out).isOk());
  EXPECT_EQ(out.text(), "22009070309:02:11");
}

TEST(Expression, CompileErrorNamesTheExpressionAndTheOffendingPart) {
  SampleYard yard;
  Error detail;
  const auto compiled = Expression::compile("dtos(wdata->dayout)+wdata->Tmot", yard.env(), &detail);
  ASSERT_FALSE(compiled.isOk());
  EXPECT_EQ(compiled.status().code(), StatusCode::NotFound);
  EXPECT_EQ(detail.kind, ErrorKind::UnknownField);
  EXPECT_EQ(detail.operation, "wdata->Tmot");
  // Position 20 is the zero-based offset of "wdata->Tmot" after the 20 characters of
  // "dtos(wdata->dayout)+". The message reports it as column 21.
  EXPECT_EQ(detail.position, 20u);
  EXPECT_EQ(detail.subcode(), 4);
  EXPECT_EQ(compiled.status().message(),
            "unknown field: \"wdata->Tmot\" in expression \"dtos(wdata->dayout)+wdata->Tmot\" "
            "at column 21");
}

TEST(Expression, EvaluationErrorIsReportedNotDefaulted) {
  SampleYard yard;
  // Text plus number compiles; the kinds are checked only when the expression is evaluated.
  const Expression e = compileOk("ticket + win", yard.env());
  Value out;
  const Status s = e.evaluate(out);
  ASSERT_FALSE(s.isOk());
  EXPECT_EQ(s.code(), StatusCode::Invalid);
  EXPECT_EQ(e.lastError().kind, ErrorKind::WrongKind);
  EXPECT_EQ(e.lastError().operation, "ticket + win");
  EXPECT_EQ(e.lastError().description, "wrong kind of operand for + (text and number)");
  EXPECT_FALSE(e.evaluate().isOk());
}

TEST(Expression, PublicValuesAreReadLiveAndWrittenThroughTheirLinks) {
  SampleYard yard;
  // cWin is linked to yard.cWin and read on every evaluation: 25000 - 5000 = 20000, and after the
  // change 30000 - 5000 = 25000.
  const Expression e = compileOk("cWin - 5000", yard.env());
  EXPECT_EQ(e.evaluate()->number(), 20000);
  yard.cWin = 30000;
  EXPECT_EQ(e.evaluate()->number(), 25000);

  // Names match regardless of case. Setting a linked value writes through to its variable and
  // refuses a value of another kind. An unknown name gives NotFound, and the report's own nline
  // may change to text.
  EXPECT_TRUE(yard.screen.set("CWIN", Value::ofNumber(100)).isOk());
  EXPECT_EQ(yard.cWin, 100);
  EXPECT_EQ(yard.screen.set("cWin", Value::ofText("x")).code(), StatusCode::Invalid);
  EXPECT_EQ(yard.screen.set("cNothing", Value::ofNumber(1)).code(), StatusCode::NotFound);
  EXPECT_TRUE(yard.report.set("nline", Value::ofText("now a text")).isOk());
  EXPECT_EQ(yard.report.get("NLINE")->text(), "now a text");
}

TEST(Expression, ReleasedPublicValueFailsExpressionsThatReadIt) {
  SampleYard yard;
  // NLINE starts at 12, so the sum is 13. Releasing it works once only, and it can no longer be
  // compiled.
  const Expression e = compileOk("NLINE + 1", yard.env());
  EXPECT_EQ(e.evaluate()->number(), 13);
  EXPECT_TRUE(yard.report.release("nline"));
  EXPECT_FALSE(yard.report.release("nline"));
  ASSERT_FALSE(e.evaluate().isOk());
  EXPECT_EQ(e.lastError().kind, ErrorKind::DataUnavailable);
  EXPECT_EQ(e.lastError().operation, "NLINE");
  EXPECT_FALSE(Expression::compile("NLINE", yard.env()).isOk());
  // Declared again, the old expression reads the new value.
  yard.report.declare("NLINE", Value::ofNumber(1));
  EXPECT_EQ(e.evaluate()->number(), 2);
}

TEST(Expression, RegistryTakesTheProgramsOwnFunctions) {
  SampleYard yard;
  // As the amount rounding will: a function with settings of its own, checked arguments.
  yard.functions.add("XROUND", 2, 2, [](Call& c) {
    // The function is registered with exactly two arguments. Its body checks their kinds through
    // Call and returns only the sign of the value, which is 1 here for a positive cWin.
    double value = 0;
    long long decimals = 0;
    if (!c.number(0, value) || !c.whole(1, decimals)) return false;
    if (decimals < 0) return c.fail(ErrorKind::BadArgument, "negative decimals");
    c.result().setNumber(value < 0 ? -1 : 1);
    return true;
  });
  EXPECT_EQ(yard.eval("xround(cWin, CAMTFIX)")->number(), 1);

  Error detail;
  // The argument count is checked at compile time, not at evaluation.
  ASSERT_FALSE(Expression::compile("XROUND(1)", yard.env(), &detail).isOk());
  EXPECT_EQ(detail.kind, ErrorKind::ArgumentCount);
  EXPECT_EQ(detail.description, "wrong number of arguments (XROUND takes 2, not 1)");

  const Expression bad = compileOk("1 + xround(1, -1)", yard.env());
  ASSERT_FALSE(bad.evaluate().isOk());
  EXPECT_EQ(bad.lastError().kind, ErrorKind::BadArgument);
  // The error names the failing call, not the whole expression it sits in.
  EXPECT_EQ(bad.lastError().operation, "xround(1, -1)");
  EXPECT_EQ(bad.lastError().description, "negative decimals");

  const Expression wrong = compileOk("xround(\"1\", 2)", yard.env());
  ASSERT_FALSE(wrong.evaluate().isOk());
  // A kind check that fails in c.number writes its own description of the argument.
  EXPECT_EQ(wrong.lastError().description, "argument 1 of XROUND must be a number, not a text");
}

TEST(Expression, WithoutTablesOrClockOnlyPublicValuesAndPureFunctionsWork) {
  Variables settings;
  settings.declare("CDRV1", Value::ofText(".\\"));
  // There is no data source and only one set of variables; eof() still answers true, while date()
  // compiles but fails when evaluated.
  const Environment env{nullptr, {&settings}, nullptr, nullptr};
  EXPECT_EQ(Expression::compile("cdrv1 + \"x\"", env)->evaluate()->text(), ".\\x");
  EXPECT_FALSE(Expression::compile("wdata->stat", env).isOk());
  EXPECT_TRUE(Expression::compile("eof()", env)->evaluate()->logical());

  const Expression today = compileOk("date()", env);
  ASSERT_FALSE(today.evaluate().isOk());
  EXPECT_EQ(today.lastError().kind, ErrorKind::DataUnavailable);
}

// A table whose record cannot be read.
class BrokenTable final : public DataSource {
 public:
  // Every alias and field resolves, but every read fails. The expression therefore compiles, and
  // the failure shows up only at evaluation, naming the field.
  std::optional<TableId> findAlias(std::string_view) const override { return TableId{0}; }
  std::optional<TableId> selected() const override { return TableId{0}; }
  std::optional<FieldId> findField(TableId t, std::string_view) const override {
    return FieldId{t, 0};
  }
  Status read(FieldId, Value&) const override {
    return Status::error(StatusCode::IoError, "read failed");
  }
  TableState state(TableId) const override { return {}; }
};

TEST(Expression, UnreadableRecordIsAnError) {
  BrokenTable broken;
  const Environment env{&broken, {}, nullptr, nullptr};
  const Expression e = compileOk("dtos(dayout)", env);
  ASSERT_FALSE(e.evaluate().isOk());
  EXPECT_EQ(e.lastError().kind, ErrorKind::DataUnavailable);
  EXPECT_EQ(e.lastError().operation, "dayout");
}

}  // namespace
}  // namespace vemba::expr

namespace vemba::expr {
namespace {

using namespace vemba::testing;

// Concatenates piece times times; with 0 it gives an empty string.
std::string repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Formulas come from files the yard edits: however deeply one nests, it compiles or fails
// with a syntax error; it never runs the program out of stack. Each deep case stands at the
// limit and just past it, then far past it (where the program used to crash).
TEST(Expression, NestingIsLimitedWithACompileErrorNotACrash) {
  // Each form must compile and evaluate at depth 100, and fail with a syntax error at 101 and
  // beyond.
  SampleYard yard;
  struct Case {
    const char* what;
    std::string (*build)(int depth);
  };
  const Case cases[] = {
      {"brackets", [](int n) { return repeated("(", n) + "1" + repeated(")", n); }},
      {"calls", [](int n) { return repeated("abs(", n) + "1" + repeated(")", n); }},
      {"signs", [](int n) { return repeated("-", n) + "1"; }},
      {"negations", [](int n) { return repeated(".not. ", n) + ".t."; }},
      {"iif", [](int n) { return repeated("iif(.t., ", n) + "1" + repeated(", 0)", n); }},
      {"alias brackets", [](int n) { return repeated("wdata->(", n) + "1" + repeated(")", n); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fits = Expression::compile(c.build(100), yard.env());
    ASSERT_TRUE(fits.isOk()) << fits.status().message();
    EXPECT_TRUE(fits->evaluate().isOk());
    for (int depth : {101, 5000, 60000}) {
      Error detail;
      auto deep = Expression::compile(c.build(depth), yard.env(), &detail);
      ASSERT_FALSE(deep.isOk()) << depth;
      EXPECT_EQ(detail.kind, ErrorKind::Syntax);
      EXPECT_NE(detail.description.find("nests too deeply"), std::string::npos)
          << detail.description;
    }
  }
  // A long chain of operators builds a tree as tall as the chain without any nesting.
  for (const char* op : {"+", "-", "*", ".and."}) {
    // chain(n) joins n + 1 operands with n operators, for example chain(2) with "+" gives "1+1+1".
    // 999 operators compile, and 1000 fail as too long.
    SCOPED_TRACE(op);
    const std::string operand = std::string(op) == ".and." ? ".t." : "1";
    const auto chain = [&](int n) { return operand + repeated(std::string(op) + operand, n); };
    auto fits = Expression::compile(chain(999), yard.env());
    ASSERT_TRUE(fits.isOk()) << fits.status().message();
    EXPECT_TRUE(fits->evaluate().isOk());
    for (int length : {1000, 200000}) {
      Error detail;
      ASSERT_FALSE(Expression::compile(chain(length), yard.env(), &detail).isOk()) << length;
      EXPECT_EQ(detail.kind, ErrorKind::Syntax);
      EXPECT_NE(detail.description.find("too long"), std::string::npos) << detail.description;
    }
  }
}

}  // namespace
}  // namespace vemba::expr
