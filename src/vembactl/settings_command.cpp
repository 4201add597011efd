// vembactl settings: does to the configuration file what the program's start-up does (a
// missing file is created with every key and its default, missing keys are added) and
// prints every setting with its value as the program then holds it.

#include <filesystem>
#include <ostream>
#include <string>

#include "app/Configuration.h"
#include "app/Session.h"
#include "app/SettingKeys.h"
#include "base/Cp874.h"
#include "platform/Clock.h"
#include "vembactl/Command.h"

namespace vemba::cli {
namespace {

// Any argument left in inv.args makes the command fail before the configuration is loaded or
// written.
int runSettings(Invocation& inv) {
  if (!inv.args.empty()) return fail(inv, "settings takes no arguments besides --config FILE");
  const auto clock = platform::clockFromEnvironment();
  std::error_code ec;
  const auto current = std::filesystem::current_path(ec);
  // A current folder that cannot be read stops the command here, before the configuration is
  // loaded.
  if (ec) return fail(inv, "cannot tell the current folder: " + ec.message());

  // The write outcome of the completed file is checked only at the end, so the listing is still
  // printed when the file could not be written.
  auto config = app::loadConfiguration(inv.configPath, *clock, current, app::homeFromEnvironment());
  const app::Settings& s = config.settings;

  inv.out << "Configuration file: " << config.file.path().string() << "   (VARFILE = ";
  printText(inv.out, s.VARFILE);
  inv.out << ")\n";
  // Prints one line per key, in the order settingKeys gives them: section, key, the value as held,
  // and the key's name.
  for (const auto& key : app::settingKeys()) {
    inv.out << '[' << key.section << "] " << key.key << " = ";
    printText(inv.out, app::settingText(s, key));
    inv.out << "   (" << key.name << ")\n";
  }
  // CNEEDCALC comes from a default-constructed Session, so the line shows its initial value, not
  // anything read from the file.
  inv.out << "CNEEDCALC = " << (app::Session{}.CNEEDCALC ? ".T." : ".F.") << '\n';

  inv.out << "\nFolders:\n";
  // The pointers refer into s; each folder is printed as held and then as paths.resolve maps it.
  const std::pair<const char*, const std::string*> folders[] = {
      {"CDRV1", &s.CDRV1}, {"CDRV2", &s.CDRV2}, {"CDRV3", &s.CDRV3}, {"CDRV4", &s.CDRV4}};
  for (const auto& [name, value] : folders) {
    inv.out << "  " << name << ' ';
    printText(inv.out, *value);
    inv.out << " -> " << config.paths.resolve(*value).string() << '\n';
  }
  inv.out << "Serial ports:\n";
  // The scale port is CCPORT trimmed with "COM" put before it, so " 2" gives "COM2"; the modem and
  // cable ports are taken as held.
  const std::string scalePort = "COM" + text::trim(s.CCPORT);
  const std::pair<const char*, std::string> ports[] = {
      {"scale (CCPORT)", scalePort}, {"modem (TMPORT)", s.TMPORT}, {"cable (TPORT)", s.TPORT}};
  for (const auto& [name, port] : ports) {
    inv.out << "  " << name << ' ';
    // Only the text before the first ':' is shown, so "COM1:9600" prints "COM1"; with no ':' the
    // whole text stays. serialDevice still receives the full text.
    printText(inv.out, port.substr(0, port.find(':')));
    inv.out << " -> " << config.paths.serialDevice(port) << '\n';
  }

  if (!config.file.writeStatus()) {
    return fail(inv, "the configuration file could not be written: " +
                         config.file.writeStatus().message());
  }
  return 0;
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"settings", "settings [--config FILE]",
               "completes the configuration file as start-up does; shows every setting",
               &vemba::cli::runSettings});
