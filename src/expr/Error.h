#pragma once
// A failure to compile or evaluate an expression, described for the run-time error handler:
// what went wrong, the offending part, and the whole expression it sits in.

#include <cstddef>
#include <string>

#include "base/Status.h"

namespace vemba::expr {

enum class ErrorKind {
  Syntax = 1,       // text that is not an expression
  UnknownName,      // a bare name that is no field, public value or function
  UnknownAlias,     // alias->… where no open table has that alias
  UnknownField,     // alias->name where the table has no such field
  UnknownFunction,  // name(…) where no function has that name
  ArgumentCount,    // a function called with too few or too many arguments
  WrongKind,        // an operator or function given a value of the wrong kind
  BadArgument,      // an argument of the right kind but an impossible value
  DataUnavailable,  // the table could not give a field's value, or a public value is gone
};

struct Error {
  ErrorKind kind = ErrorKind::Syntax;
  std::string description;   // "unknown field", "wrong kind of operand for + (text and number)"
  std::string operation;     // the offending part as written: "wdata->Tmot", "SUBSTR", "\"a\"+1"
  std::string expression;    // the whole expression
  std::size_t position = 0;  // byte offset of the offending part in the expression

  // The subsystem and subcode under which the error handler files it: "EXPR" and the kind's
  // number (stable: 1 syntax … 9 data unavailable).
  static constexpr const char* kSubsystem = "EXPR";
  int subcode() const { return static_cast<int>(kind); }

  // One line: description, offending part, expression and column (1-based), e.g.
  //   unknown field: "wdata->Tmot" in expression "dtos(wdata->dayout)+wdata->Tmot" at column 21
  std::string text() const;
  // The same line as a Status (NotFound for unknown names, Invalid for the rest).
  Status toStatus() const;
};

}  // namespace vemba::expr
