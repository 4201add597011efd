#pragma once
// The hook through which every unexpected run-time failure reaches the program's one error
// handler: a failed file operation, a bad argument, an expression that does not evaluate, a
// division by zero. The routine that meets the failure describes it and asks the sink what to
// do: take the default (the operation fails or gives its default value), retry it, or use 0
// (a division by zero). The handler may also end the process.
//
// Header only and free of other libraries, so the table engine and the expression evaluator can
// call the hook without linking the handler. Texts are CP874.
//
// Sharing failures: a table open that the operating system refuses because another station
// holds the file (osCode 32, or 5 for access denied) and a record append refused by another
// station's append lock are expected in shared use. Raise them with canDefault set: the handler
// answers Default without a message, and the routine reports a failed open or append, which its
// caller retries.

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace vemba::errors {

// The kind of failure.
enum class GenCode {
  Other,
  Argument,      // a bad argument to an operation
  Bound,         // an index or position out of range
  ZeroDivision,  // a division by zero
  Open,          // opening a file
  Create,        // creating a file
  Read,
  Write,
  Close,
  AppendLock,    // appending a record while another station holds the append lock
  Lock,          // a record or file lock
  NoAlias,       // an unknown table alias
  NoVariable,    // an unknown field or variable name
  NoFunction,    // an unknown function name
  DataType,      // an operand of the wrong type
  DataWidth,     // a value too wide for its field
  Corruption,    // a table or index that breaks its own format
  Print,
  Memory,
};

// A value as the error log shows it: its type letter (C text, N number, D date, L logical,
// O object, A array, U nothing) and its text (texts in double quotes, dates dd/mm/yyyy,
// logicals .T./.F., objects "Class: " + name, arrays "Len: " + length).
struct ShownValue {
  char type = 'U';
  std::string text;
};

struct ErrorInfo {
  GenCode genCode = GenCode::Other;
  int osCode = 0;              // operating-system code in the DOS numbering (osCodeOf); 0 = none
  std::string subsystem;       // "DBFNTX", "EXPR" …; empty shows as "???"
  std::optional<int> subCode;  // the subsystem's own code; none shows as "???"
  std::string description;
  std::string operation;       // the operation or function that failed
  std::string fileName;        // the file it worked on, when there is one
  std::vector<ShownValue> args;  // the operation's arguments
  bool canRetry = false;
  bool canDefault = false;
};

enum class ErrorAnswer {
  Default,  // let the operation fail or take its default value
  Retry,    // try the operation again
  Zero,     // a division by zero: its result is 0, the program goes on
};

class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual ErrorAnswer raise(const ErrorInfo& error) = 0;
};

// The DOS-style code of an errno value, as error texts and the sharing rule use them.
inline int osCodeOf(int errnoValue) {
  switch (errnoValue) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EAGAIN:
    case EBUSY:
    case ETXTBSY: return 32;
    case EDEADLK: return 33;
    case ENOSPC: return 39;
    case EEXIST: return 80;
    default: return 31;  // general failure
  }
}

}  // namespace vemba::errors
