// vembactl init DIR [--demo] [--admin CODE] [--password PW]: makes a new, working yard in a
// new folder — configuration file, empty tables with their indexes, counters, the first
// administrator, the sounds and pictures, the sample ticket forms — and prints how to sign in.
// With --demo the yard also gets demonstration codes and two months of history up to
// yesterday, closed, so its balances, reports and tickets show real figures.

#include <ostream>

#include "base/Cp874.h"
#include "demo/DemoHistory.h"
#include "platform/Clock.h"
#include "scale/SoundInstall.h"
#include "tickets/SampleForms.h"
#include "vembactl/Command.h"
#include "yard/YardInit.h"

#if defined(QT_GUI_LIB)
#include "artwork/Artwork.h"
#endif

namespace vemba::cli {
namespace {

int runInit(Invocation& inv) {
  yard::InitOptions options;
  options.demo = takeFlag(inv.args, "--demo");
  if (auto admin = takeOption(inv.args, "--admin"); !admin.empty()) {
    auto cp874 = text::fromUtf8(admin);
    if (!cp874) return fail(inv, "the administrator's code holds characters outside the Thai code page");
    options.adminCode = *cp874;
  }
  if (auto password = takeOption(inv.args, "--password"); !password.empty()) {
    auto cp874 = text::fromUtf8(password);
    if (!cp874) return fail(inv, "the password holds characters outside the Thai code page");
    options.password = *cp874;
  }
  if (inv.args.size() != 1) {
    return fail(inv, "usage: vembactl init DIR [--demo] [--admin CODE] [--password PW]");
  }
  const auto clock = platform::clockFromEnvironment();
  auto made = yard::initYard(inv.args[0], options, *clock);
  if (!made) return fail(inv, made.status().message());

  const auto folder = made->configFile.parent_path();
  auto sounds = scale::installSounds(folder / "sounds");
  auto forms = tickets::writeSampleForms(folder);
  inv.out << "yard made in " << folder.string() << "\n";
  inv.out << "configuration: " << made->configFile.string() << "\n";
  if (sounds) {
    inv.out << "sounds: " << *sounds << " recordings\n";
  } else {
    inv.out << "sounds: none (" << text::toUtf8(sounds.status().message()) << ")\n";
  }
  if (forms) {
    inv.out << "ticket forms: " << *forms << "\n";
  } else {
    inv.out << "ticket forms: none (" << text::toUtf8(forms.status().message()) << ")\n";
  }
#if defined(QT_GUI_LIB)
  auto pictures = artwork::writeArtwork(folder / "library");
  if (pictures) {
    inv.out << "pictures: " << *pictures << " bitmaps\n";
  } else {
    inv.out << "pictures: none (" << text::toUtf8(pictures.status().message()) << ")\n";
  }
#else
  inv.out << "pictures: none (this build has no drawing)\n";
#endif
  inv.out << "sign in as " << text::toUtf8(made->adminCode);
  if (made->passwordMadeUp) {
    inv.out << " with the password " << text::toUtf8(made->password)
            << " (shown this once: note it now)";
  }
  inv.out << "\n";
  if (options.demo) {
    inv.out << "demo codes added; the operator SOMPONG signs in with 1234\n";
    demo::HistoryOptions history;
    history.configFile = made->configFile;
    history.adminCode = made->adminCode;
    auto past = demo::makeHistory(history, *clock);
    if (!past) return fail(inv, past.status().message());
    inv.out << demo::describe(*past) << "\n";
  }
  return 0;
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"init", "init DIR [--demo] [--admin CODE] [--password PW]",
               "makes a new, working yard in a new folder (refuses one that holds a yard); "
               "--demo adds demonstration codes and two months of closed history",
               &vemba::cli::runInit});
