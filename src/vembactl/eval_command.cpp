// vembactl eval: evaluates one expression of the formula language, as forms, layouts and
// formulas will, and prints its value: texts as they are, numbers in full without padding,
// dates dd/mm/yyyy, logicals .T./.F. The program-wide settings of the configuration file are
// in scope when the file exists (it is completed as start-up completes it).

#include <filesystem>
#include <ostream>
#include <string>
#include <cstdlib>
#include <vector>

#include "app/ConfigFile.h"
#include "app/Configuration.h"
#include "app/Session.h"
#include "app/SettingsVariables.h"
#include "expr/Expression.h"
#include "base/Cp874.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"
#include "storage/PosixFileSystem.h"
#include "storage/Workspace.h"
#include "weighing/ProgramFunctions.h"
#include "yard/WorkspaceData.h"
#include "vembactl/Command.h"

namespace vemba::cli {
namespace {

// Opens each --use ALIAS=TABLE.DBF[:RECNO] read-only into the workspace, standing on RECNO (the
// first record without one). The last one opened is the selected table.
Status openUses(const std::vector<std::string>& uses, storage::FileSystem& fs,
                const platform::Clock& clock, storage::Workspace& workspace) {
  for (const auto& use : uses) {
    const auto eq = use.find('=');
    if (eq == std::string::npos || eq == 0) {
      return Status::error(StatusCode::Invalid, "--use takes ALIAS=TABLE.DBF[:RECNO], not " + use);
    }
    std::string path = use.substr(eq + 1);
    std::uint32_t recno = 0;
    if (const auto colon = path.rfind(':'); colon != std::string::npos) {
      recno = static_cast<std::uint32_t>(std::strtoul(path.c_str() + colon + 1, nullptr, 10));
      path.resize(colon);
    }
    auto table = storage::Table::open(fs, path, {.clock = clock, .readOnly = true});
    if (!table) return Status::error(table.status().code(), path + ": " + table.status().message());
    storage::Table& t = workspace.add(use.substr(0, eq), std::move(*table));
    if (recno > 0) {
      if (Status s = t.goTo(recno); !s) return s;
    }
  }
  return Status::ok();
}

int runEval(Invocation& inv) {
  std::vector<std::string> uses;
  for (std::string use; !(use = takeOption(inv.args, "--use")).empty();) uses.push_back(use);
  if (inv.args.empty()) return fail(inv, "usage: vembactl eval [--config FILE] EXPR");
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
  if (config) app::publishSettings(config->settings, settings);
  app::Session session;  // nobody is signed in
  app::publishSession(session, settings);

  storage::PosixFileSystem fs;
  storage::Workspace workspace;
  if (const Status s = openUses(uses, fs, *clock, workspace); !s) return fail(inv, s.message());
  const yard::WorkspaceData data(&workspace);

  // The program's own functions (XROUND, STANG, DISC …) round by the yard's settings.
  const app::Settings defaults;
  const auto functions = weighing::programFunctions(config ? config->settings : defaults);

  const expr::Environment env{&data, {&settings}, &functions, clock.get()};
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
