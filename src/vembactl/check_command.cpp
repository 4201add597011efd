// vembactl check [--config FILE]: verifies every table and index of a yard and the seal of
// every weighing record. Exits 1 naming the first fault; seal findings are listed but are not
// faults of the files.

#include <filesystem>
#include <ostream>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "platform/Clock.h"
#include "vembactl/Command.h"
#include "yard/YardCheck.h"

namespace vemba::cli {
namespace {

int runCheck(Invocation& inv) {
  if (!inv.args.empty()) return fail(inv, "usage: vembactl check [--config FILE]");
  const auto clock = platform::clockFromEnvironment();
  std::error_code ec;
  const auto current = std::filesystem::current_path(ec);
  if (ec) return fail(inv, "cannot tell the current folder: " + ec.message());
  auto config = app::loadConfiguration(inv.configPath, *clock, current, app::homeFromEnvironment());
  for (const auto& line : config.settings.unreadValues) {
    inv.err << "vembactl: " << config.settings.VARFILE << ": " << text::toUtf8(line) << '\n';
  }
  const auto report = yard::checkYard(config.settings, config.paths, *clock);
  for (const auto& n : report.notes) {
    inv.out << "note: " << n.file << ": " << text::toUtf8(n.what) << '\n';
  }
  for (const auto& s : report.seals) {
    inv.out << "seal: " << s.table << ": " << text::toUtf8(s.what) << '\n';
  }
  for (const auto& f : report.faults) {
    inv.out << "fault: " << f.file << ": " << text::toUtf8(f.what) << '\n';
  }
  inv.out << report.checked.size() << " tables checked, " << report.faults.size() << " faults, "
          << report.seals.size() << " records whose seal fails\n";
  if (!report.ok()) {
    const auto& first = report.faults.front();
    return fail(inv, text::fromUtf8(first.file).value_or(first.table) + ": " + first.what);
  }
  return 0;
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"check", "check [--config FILE]",
               "verifies every table, index and record seal of the yard; exits 1 on a fault",
               &vemba::cli::runCheck});
