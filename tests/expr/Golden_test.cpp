// Runs the golden cases in tests/data/expr: one file per theme, one case per line,
//   EXPRESSION => EXPECTED
// where EXPECTED is "text" (between the first and the last double quote, blanks kept), a number
// as its ordinary text (12.5, -3), .T. or .F., date dd/mm/yyyy, date empty, empty, or
// error KIND [OFFENDING PART]. Lines starting with # are comments; directives set the context
// of the lines after them:
//   @yard weighing|money   a fresh sample yard (SampleYard.h); every file starts with weighing
//   @select ALIAS          the table bare field names refer to
//   @go ALIAS RECNO        moves a table (a number past the last record stands past the end)

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SampleYard.h"

namespace vemba::expr {
namespace {

using namespace vemba::testing;

const char* kindWord(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Syntax:
      return "syntax";
    case ErrorKind::UnknownName:
      return "unknown-name";
    case ErrorKind::UnknownAlias:
      return "unknown-alias";
    case ErrorKind::UnknownField:
      return "unknown-field";
    case ErrorKind::UnknownFunction:
      return "unknown-function";
    case ErrorKind::ArgumentCount:
      return "argument-count";
    case ErrorKind::WrongKind:
      return "wrong-kind";
    case ErrorKind::BadArgument:
      return "bad-argument";
    case ErrorKind::DataUnavailable:
      return "data-unavailable";
  }
  return "?";
}

std::string describe(const Value& v) {
  switch (v.kind()) {
    case Kind::Text:
      return "\"" + text::toUtf8(v.text()) + "\"";
    case Kind::Date:
      return v.date().isEmpty() ? "date empty" : "date " + v.date().toDmy();
    case Kind::Empty:
      return "empty";
    default:
      return displayText(v);
  }
}

std::optional<TableId> tableOf(const SampleYard& yard, const std::string& alias) {
  return yard.data.findAlias(alias);
}

void runCase(const SampleYard& yard, const std::string& expression, const std::string& expected) {
  const auto cp874 = text::fromUtf8(expression);
  ASSERT_TRUE(cp874.has_value()) << "expression not representable in CP874";
  Error error;
  bool failed = false;
  Value value;
  auto compiled = Expression::compile(*cp874, yard.env(), &error);
  if (!compiled.isOk()) {
    failed = true;
  } else if (!compiled->evaluate(value).isOk()) {
    failed = true;
    error = compiled->lastError();
  }

  if (expected.rfind("error ", 0) == 0) {
    std::istringstream words(expected.substr(6));
    std::string kind;
    words >> kind;
    std::string offending;
    std::getline(words >> std::ws, offending);
    ASSERT_TRUE(failed) << "expected an error, got " << describe(value);
    EXPECT_EQ(kindWord(error.kind), kind) << error.text();
    if (!offending.empty()) {
      EXPECT_EQ(text::toUtf8(error.operation), offending) << error.text();
    }
    // The description names the expression and the offending part.
    EXPECT_NE(error.text().find(*cp874), std::string::npos) << error.text();
    EXPECT_NE(error.text().find(error.operation), std::string::npos) << error.text();
    return;
  }
  ASSERT_FALSE(failed) << text::toUtf8(error.text());
  if (!expected.empty() && expected.front() == '"') {
    ASSERT_TRUE(value.isText()) << describe(value);
    const auto last = expected.rfind('"');
    const auto want = text::fromUtf8(expected.substr(1, last - 1));
    ASSERT_TRUE(want.has_value());
    EXPECT_EQ(value.text(), *want) << describe(value);
  } else if (expected == ".T." || expected == ".F.") {
    ASSERT_TRUE(value.isLogical()) << describe(value);
    EXPECT_EQ(value.logical(), expected == ".T.");
  } else if (expected.rfind("date ", 0) == 0 || expected == "empty") {
    EXPECT_EQ(describe(value), expected);
  } else {
    ASSERT_TRUE(value.isNumber()) << describe(value);
    EXPECT_EQ(displayText(value), expected);
  }
}

class ExprGolden : public ::testing::TestWithParam<std::string> {};

TEST_P(ExprGolden, EveryCaseGivesItsExpectedValueOrError) {
  const std::string path = std::string(VEMBA_TEST_DATA_DIR) + "/expr/" + GetParam();
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  auto yard = std::make_unique<SampleYard>();
  std::string line;
  int number = 0;
  int cases = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    SCOPED_TRACE(GetParam() + ":" + std::to_string(number) + ": " + line);
    std::istringstream words(line);
    std::string directive, alias;
    if (line[0] == '@') {
      words >> directive >> alias;
      if (directive == "@yard") {
        yard =
            std::make_unique<SampleYard>(alias == "money" ? YardKind::Money : YardKind::Weighing);
        continue;
      }
      const auto table = tableOf(*yard, alias);
      ASSERT_TRUE(table.has_value()) << "no table " << alias;
      if (directive == "@select") {
        yard->data.select(*table);
      } else if (directive == "@go") {
        std::int64_t recno = 0;
        words >> recno;
        yard->data.go(*table, recno);
      } else {
        FAIL() << "unknown directive";
      }
      continue;
    }
    const auto arrow = line.rfind(" => ");
    ASSERT_NE(arrow, std::string::npos) << "no \" => \" in the case";
    runCase(*yard, line.substr(0, arrow), line.substr(arrow + 4));
    ++cases;
  }
  EXPECT_GT(cases, 0) << "a golden file without cases";
}

std::vector<std::string> goldenFiles() {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VEMBA_TEST_DATA_DIR) + "/expr")) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Files, ExprGolden, ::testing::ValuesIn(goldenFiles()),
                         [](const auto& info) {
                           std::string name = info.param.substr(0, info.param.find('.'));
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace vemba::expr
