// vembactl: the yard's admin and automation tool, without a window.

#include <iostream>

#include "base/Cp874.h"
#include "vembactl/Command.h"

namespace vemba::cli {
namespace {

// The list is a function-local static, so it is built on the first call; a registration made while
// another file's statics are being initialised still finds it ready, whatever order the files are
// initialised in.
std::vector<Command>& registry() {
  static std::vector<Command> all;
  return all;
}

int help(Invocation& inv) {
  inv.out << "usage: vembactl COMMAND [ARGS…] [--config FILE]\n\n";
  // Commands are listed in the order they were registered, each usage line followed by its
  // summary, indented further.
  for (const auto& c : commands()) inv.out << "  " << c.usage << "\n      " << c.summary << "\n";
  return 0;
}

}  // namespace

const std::vector<Command>& commands() { return registry(); }

bool registerCommand(const Command& command) {
  registry().push_back(command);
  return true;
}

void printText(std::ostream& out, std::string_view cp874) { out << text::toUtf8(cp874); }

int fail(Invocation& inv, std::string_view cp874Reason) {
  inv.err << "vembactl: " << text::toUtf8(cp874Reason) << '\n';
  return 1;
}

// Takes only the first occurrence that has a word after it and removes both words. For {"--from",
// "x", "y"} it returns "x" and leaves {"y"}. A name given as the last word stays in args, and the
// result is empty, the same as an option that is absent or given an empty value.
std::string takeOption(std::vector<std::string>& args, std::string_view name) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name && i + 1 < args.size()) {
      std::string value = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return value;
    }
  }
  return {};
}

// Only the first occurrence is removed; a repeated flag stays behind in args.
bool takeFlag(std::vector<std::string>& args, std::string_view name) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

}  // namespace vemba::cli

int main(int argc, char** argv) {
  using namespace vemba::cli;
  std::vector<std::string> args(argv + 1, argv + argc);
  // --config is taken out before the command name is read, so it may come before or after the
  // command.
  std::string config = takeOption(args, "--config");
  if (config.empty()) config = "VEMBA.INI";
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    Invocation inv{{}, config, std::cout, std::cerr};
    return help(inv);
  }
  const std::string name = args[0];
  args.erase(args.begin());
  Invocation inv{args, config, std::cout, std::cerr};
  for (const auto& c : commands()) {
    if (c.name == name) return c.run(inv);
  }
  // Exit code 2 tells an unknown command apart from a command's own failure, which fail() reports
  // with 1.
  std::cerr << "vembactl: unknown command '" << name << "' (vembactl help lists them)\n";
  return 2;
}
