// vembactl user CODE --password PW [--rights DIGITS] [--config FILE]: sets an employee's
// password (and rights) from the yard's machine, without signing in, and takes away the
// record's deletion mark: the way back in when nobody can sign in with the right to set
// passwords and rights. Every change is written to the audit trail, by "vembactl".

#include <filesystem>
#include <ostream>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "scale/Sounds.h"
#include "storage/PosixFileSystem.h"
#include "users/UserReset.h"
#include "vembactl/Command.h"

namespace vemba::cli {
namespace {

constexpr const char* kUsage = "usage: vembactl user CODE --password PW [--rights DIGITS] [--config FILE]";

int runUser(Invocation& inv) {
  users::UserResetRequest request;
  request.staff = "vembactl";
  const std::string password = takeOption(inv.args, "--password");
  const std::string rights = takeOption(inv.args, "--rights");
  if (inv.args.size() != 1 || password.empty()) return fail(inv, kUsage);
  auto code = text::fromUtf8(inv.args[0]);
  auto typed = text::fromUtf8(password);
  if (!code || !typed) return fail(inv, "the code or password holds characters outside the Thai code page");
  request.code = *code;
  request.password = *typed;
  if (!rights.empty()) request.rights = rights;

  const auto clock = platform::clockFromEnvironment();
  std::error_code ec;
  const auto current = std::filesystem::current_path(ec);
  if (ec) return fail(inv, "cannot tell the current folder: " + ec.message());
  auto config = app::loadConfiguration(inv.configPath, *clock, current, app::homeFromEnvironment());
  app::Settings& s = config.settings;

  storage::PosixFileSystem files;
  RecordingMessages messages;
  platform::SilentSoundPlayer player;
  scale::Sounds sounds(player, "N", config.paths.resolve(s.CDRV1 + "sounds"));
  users::UserServices services{s, config.paths, files, messages, sounds, clock.get()};
  auto done = users::resetUser(services, config.paths.resolve(s.CDRV2), request);
  for (const auto& shown : messages.shown()) {
    printText(inv.err, shown.text);
    inv.err << '\n';
  }
  if (!done) return fail(inv, done.status().message());
  inv.out << "user ";
  printText(inv.out, done->code);
  inv.out << ": password set, rights " << done->rights;
  if (done->recalled) inv.out << ", deletion mark taken away";
  inv.out << "; written to the audit trail\n";
  return 0;
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"user", "user CODE --password PW [--rights DIGITS] [--config FILE]",
               "sets an employee's password (and rights) and lets the employee sign in again",
               &vemba::cli::runUser});
