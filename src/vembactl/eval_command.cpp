// vembactl eval: evaluates one expression of the formula language, as forms, layouts and
// formulas will, and prints its value: texts as they are, numbers in full without padding,
// dates dd/mm/yyyy, logicals .T./.F. The program-wide settings of the configuration file are
// in scope when the file exists (it is completed as start-up completes it).

#include <filesystem>
#include <ostream>
#include <string>
#include <variant>

#include "app/ConfigFile.h"
#include "app/Configuration.h"
#include "app/SettingKeys.h"
#include "app/expr/Expression.h"
#include "base/Cp874.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "vembactl/Command.h"

namespace vemba::cli {
namespace {

// Every setting as a public value of the expression language, linked to its member so that
// expressions read what the settings hold.
void publishSettings(app::Settings& s, expr::Variables& scope) {
  for (const auto& key : app::settingKeys()) {
    std::visit([&](auto member) { scope.link(key.name, &(s.*member)); }, key.member);
  }
  scope.link("VARFILE", &s.VARFILE);
  scope.link("CUSER", &s.CUSER);
  scope.link("CTRUSTEE", &s.CTRUSTEE);
  scope.link("CNEEDCALC", &s.CNEEDCALC);
}

int runEval(Invocation& inv) {
  std::vector<std::string> uses;
  for (std::string use; !(use = takeOption(inv.args, "--use")).empty();) uses.push_back(use);
  if (inv.args.empty()) return fail(inv, "usage: vembactl eval [--config FILE] EXPR");
  if (!uses.empty()) {
    return fail(inv, "--use is not available yet: this build cannot open tables for eval");
  }
  std::string utf8;
  for (const auto& word : inv.args) utf8 += (utf8.empty() ? "" : " ") + word;
  const auto expression = text::fromUtf8(utf8);
  if (!expression) return fail(inv, "the expression holds characters outside the Thai code page");

  const auto clock = platform::clockFromEnvironment();
  std::error_code ec;
  const auto current = std::filesystem::current_path(ec);
  if (ec) return fail(inv, "cannot tell the current folder: " + ec.message());
  const auto home = app::homeFromEnvironment();

  // Settings only from a file that is there: evaluating must not leave a new file behind.
  std::optional<app::Configuration> config;
  const auto file = platform::PathResolver(current, home)
                        .resolveHost(app::ConfigFile::withIniExtension(inv.configPath));
  if (std::filesystem::exists(file)) {
    config.emplace(app::loadConfiguration(inv.configPath, *clock, current, home));
  }
  expr::Variables settings;
  if (config) publishSettings(config->settings, settings);

  const expr::Environment env{nullptr, {&settings}, nullptr, clock.get()};
  expr::Error error;
  auto compiled = expr::Expression::compile(*expression, env, &error);
  if (!compiled) {
    std::string reason = compiled.status().message();
    if (!config && error.kind == expr::ErrorKind::UnknownName) {
      reason += " (no configuration file " + text::fromUtf8(file.string()).value_or("?") +
                ": settings are not in scope)";
    }
    return fail(inv, reason);
  }
  expr::Value value;
  if (const Status s = compiled->evaluate(value); !s) return fail(inv, s.message());
  printText(inv.out, expr::displayText(value));
  inv.out << '\n';
  return 0;
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"eval", "eval [--config FILE] [--use ALIAS=TABLE.DBF[:RECNO] ...] EXPR",
               "evaluates an expression of the formula language and prints its value",
               &vemba::cli::runEval});
