#pragma once
// The functions that expressions call by name, and the registry through which the program adds
// its own (XROUND, BAHT, REPLINE …) without touching the evaluator.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "expr/DataSource.h"
#include "expr/Error.h"
#include "expr/Value.h"

namespace vemba::platform {
class Clock;
}

namespace vemba::expr {

// One call of a function while an expression is evaluated: its evaluated arguments, the place
// for its result, and what it may consult. A function that cannot produce a value reports why
// through fail() (or a typed read that fails) and returns false.
class Call {
 public:
  Call(const Value* args, std::size_t count, Value& result, std::string_view name,
       std::optional<TableId> table, const DataSource* data, const platform::Clock* clock)
      : m_args(args),
        m_count(count),
        m_result(result),
        m_name(name),
        m_table(table),
        m_data(data),
        m_clock(clock) {}

  std::size_t count() const { return m_count; }
  // True when argument i was given and is not empty (an argument left out between commas,
  // as in SUBSTR(t,,2), is empty). Arguments are numbered from 0.
  bool has(std::size_t i) const { return i < m_count && !m_args[i].isEmpty(); }
  const Value& arg(std::size_t i) const { return m_args[i]; }

  // Typed reads of argument i. On a value of another kind they record a wrong-kind error that
  // names the function and the argument, and return false.
  bool text(std::size_t i, const std::string*& out);
  bool number(std::size_t i, double& out);
  bool date(std::size_t i, Date& out);
  bool logical(std::size_t i, bool& out);
  // A number read as a whole count or position (its 15-digit value, cut towards zero).
  bool whole(std::size_t i, long long& out);
  // The same, refused as a bad argument (naming the function, the argument and the range)
  // unless it lies in [lo, hi]: widths and counts are checked before they are converted.
  bool whole(std::size_t i, long long& out, long long lo, long long hi);

  Value& result() { return m_result; }
  std::string_view name() const { return m_name; }

  // The table the call refers to: the one named by alias->(…) around it, else the table that
  // was selected when the expression was compiled. Nothing when there was none.
  std::optional<TableId> table() const { return m_table; }
  const DataSource* data() const { return m_data; }
  // The program's clock; null when the expression was compiled without one.
  const platform::Clock* clock() const { return m_clock; }

  // Records the failure of this call; always returns false.
  bool fail(ErrorKind kind, std::string description);

  // Set by fail(); read by the evaluator.
  bool failed() const { return m_failed; }
  ErrorKind errorKind() const { return m_errorKind; }
  const std::string& errorDescription() const { return m_description; }

 private:
  bool wrongKind(std::size_t i, Kind wanted);

  const Value* m_args;
  std::size_t m_count;
  Value& m_result;
  std::string_view m_name;
  std::optional<TableId> m_table;
  const DataSource* m_data;
  const platform::Clock* m_clock;
  bool m_failed = false;
  ErrorKind m_errorKind = ErrorKind::BadArgument;
  std::string m_description;
};

using Function = std::function<bool(Call&)>;

struct FunctionSpec {
  std::string name;  // as registered
  int minArgs = 0;
  int maxArgs = 0;
  Function run;
};

class FunctionRegistry {
 public:
  // Adds or replaces the function `name` (case ignored) taking minArgs to maxArgs arguments.
  void add(std::string_view name, int minArgs, int maxArgs, Function run);
  // The function of that name, or null.
  const FunctionSpec* find(std::string_view name) const;

 private:
  std::unordered_map<std::string, FunctionSpec> m_byName;  // upper-cased name -> function
};

// A registry holding every built-in function: the text, number, date and table functions of the
// common xBase set, TRANSFORM/TRAN, and the program's helpers ZERO, MONTHNAME, BCYEAR, BDYEAR,
// FIRSTDAY, LASTDAY, SPLIT, SELCOLOR and BAHT. IIF and IF are part of the language (only the chosen
// branch is evaluated) and are not in the registry.
FunctionRegistry standardFunctions();

// The parts of standardFunctions(), one per file.
void addTextFunctions(FunctionRegistry& registry);
void addNumberFunctions(FunctionRegistry& registry);
void addDateFunctions(FunctionRegistry& registry);
void addTableFunctions(FunctionRegistry& registry);
void addValueFunctions(FunctionRegistry& registry);
void addHelperFunctions(FunctionRegistry& registry);

}  // namespace vemba::expr
