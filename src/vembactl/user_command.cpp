// vembactl user CODE --password PW [--rights DIGITS] [--config FILE]: sets an employee's
// password (and rights) from the yard's machine, without signing in, and takes away the
// record's deletion mark: the way back in when nobody can sign in with the right to set
// passwords and rights. Every change is written to the audit trail, by "vembactl".

#include <ostream>

#include "base/Cp874.h"
#include "users/UserReset.h"
#include "vembactl/Command.h"
#include "vembactl/Headless.h"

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

  std::string why;
  auto headless = Headless::make(inv, {.recordMessages = true}, why);
  if (!headless) return fail(inv, why);
  app::Services& services = headless->services;
  auto done = users::resetUser(services, services.dataFolder(), request);
  for (const auto& shown : headless->recorded().shown()) {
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
