// Table functions: where the table stands. They refer to the table named by alias->(…) around
// them, else to the table selected when the expression was compiled. Without a table they give
// what an empty work area gives: record 0 of 0, at both ends, nothing found.

#include "expr/Functions.h"

namespace vemba::expr {
namespace {

TableState stateOf(const Call& c) {
  if (c.data() == nullptr || !c.table()) return TableState{0, 0, false, true, true, false};
  return c.data()->state(*c.table());
}

template <std::int64_t TableState::*Field>
bool count(Call& c) {
  c.result().setNumber(static_cast<double>(stateOf(c).*Field));
  return true;
}

template <bool TableState::*Field>
bool flag(Call& c) {
  c.result().setLogical(stateOf(c).*Field);
  return true;
}

}  // namespace

void addTableFunctions(FunctionRegistry& r) {
  r.add("RECNO", 0, 0, count<&TableState::recno>);
  r.add("RECCOUNT", 0, 0, count<&TableState::reccount>);
  r.add("LASTREC", 0, 0, count<&TableState::reccount>);
  r.add("DELETED", 0, 0, flag<&TableState::deleted>);
  r.add("EOF", 0, 0, flag<&TableState::eof>);
  r.add("BOF", 0, 0, flag<&TableState::bof>);
  r.add("FOUND", 0, 0, flag<&TableState::found>);
}

}  // namespace vemba::expr
