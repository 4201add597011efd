#pragma once
// The commands of vembactl. Each command lives in a file of its own and registers itself with
// VEMBA_COMMAND, so the program's main knows none of them by name.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vemba::cli {

struct Invocation {
  std::vector<std::string> args;  // the words after the command name, --config taken out
  std::string configPath;         // --config FILE, else "VEMBA.INI" in the current folder
  std::ostream& out;
  std::ostream& err;
};

struct Command {
  std::string_view name;
  std::string_view usage;    // "check [--config FILE]"
  std::string_view summary;  // one line for `vembactl help`
  int (*run)(Invocation&);   // the exit code: 0 done, 1 failed (after printing the reason)
};

const std::vector<Command>& commands();
bool registerCommand(const Command& command);

// Prints CP874 text as UTF-8.
void printText(std::ostream& out, std::string_view cp874);

// Prints "vembactl: REASON" (REASON in CP874) on the error stream and returns 1.
int fail(Invocation& inv, std::string_view cp874Reason);

// Takes "--name VALUE" out of args; the value, or empty when the option is absent.
std::string takeOption(std::vector<std::string>& args, std::string_view name);
// Takes the flag "--name" out of args; true when it was there.
bool takeFlag(std::vector<std::string>& args, std::string_view name);

}  // namespace vemba::cli

#define VEMBA_CONCAT_INNER(a, b) a##b
#define VEMBA_CONCAT(a, b) VEMBA_CONCAT_INNER(a, b)
// VEMBA_COMMAND({"name", "usage", "summary", &runFunction});
#define VEMBA_COMMAND(...)                                             \
  namespace {                                                          \
  [[maybe_unused]] const bool VEMBA_CONCAT(registered_, __LINE__) =    \
      ::vemba::cli::registerCommand(::vemba::cli::Command __VA_ARGS__); \
  }
