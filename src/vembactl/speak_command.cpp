// vembactl speak WEIGHT: reads a weight aloud in Thai through the machine's speakers, or with
// --list prints the recordings it would play: the installer's check of the speakers and of the
// yard's sounds folder.
//
// The sounds folder is --sounds DIR, else "sounds" beside the configuration file. The yard's
// sound switch is not consulted: the check always plays.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/Cp874.h"
#include "platform/Sound.h"
#include "app/SoundWords.h"
#include "app/Sounds.h"
#include "vembactl/Command.h"

#ifdef QT_MULTIMEDIA_LIB
#include <QCoreApplication>

#include "platform/qt/QtSoundPlayer.h"
#endif

namespace vemba::cli {
namespace {

namespace fs = std::filesystem;

// "12340", "12,340" or "12340.5"; nothing when the text is not a number.
std::optional<double> parseWeight(std::string text) {
  std::erase(text, ',');
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == nullptr || *end != '\0') return std::nullopt;
  return value;
}

// The word files that are not in the sounds folder, in the order they would be spoken.
std::vector<std::string> missingWords(const app::Sounds& sounds, double weight) {
  std::vector<std::string> missing;
  for (const int number : app::spokenWeight(weight)) {
    const std::string name = app::numberFileName(number);
    if (!sounds.find(name)) missing.push_back(name);
  }
  return missing;
}

int reportMissing(Invocation& inv, const fs::path& folder,
                  const std::vector<std::string>& missing) {
  std::string names;
  for (const auto& name : missing) names += " " + name;
  return fail(inv, "missing in " + folder.string() + ":" + names);
}

int list(Invocation& inv, const app::Sounds& sounds, double weight) {
  for (const int number : app::spokenWeight(weight)) {
    const std::string name = app::numberFileName(number);
    const auto file = sounds.find(name);
    inv.out << (file ? file->string() : (sounds.folder() / name).string()) << "  ";
    printText(inv.out, app::numberWordText(number));
    inv.out << (file ? "" : "  -- missing") << '\n';
  }
  const auto missing = missingWords(sounds, weight);
  return missing.empty() ? 0 : reportMissing(inv, sounds.folder(), missing);
}

int speak(Invocation& inv, const fs::path& folder, double weight) {
#ifdef QT_MULTIMEDIA_LIB
  static int argc = 1;
  static char name[] = "vembactl";
  static char* argv[] = {name, nullptr};
  std::optional<QCoreApplication> app;
  if (QCoreApplication::instance() == nullptr) app.emplace(argc, argv);
  if (!platform::QtSoundPlayer::hasOutputDevice()) {
    return fail(inv, "no sound output device on this machine: nothing can be heard");
  }
  platform::QtSoundPlayer player;
  app::Sounds sounds(player, "Y", folder);
  sounds.NSOUND(weight);
  const auto missing = missingWords(sounds, weight);
  if (!missing.empty()) return reportMissing(inv, folder, missing);
  inv.out << "spoken from " << folder.string() << '\n';
  return 0;
#else
  (void)folder;
  (void)weight;
  return fail(inv, "this build has no sound playback (it was built without Qt)");
#endif
}

int run(Invocation& inv) {
  const bool listOnly = takeFlag(inv.args, "--list");
  std::string soundsDir = takeOption(inv.args, "--sounds");
  if (inv.args.size() != 1) {
    return fail(inv, "usage: vembactl speak WEIGHT [--sounds DIR] [--list] [--config FILE]");
  }
  const auto weight = parseWeight(inv.args[0]);
  if (!weight) return fail(inv, "not a weight: " + inv.args[0]);
  const fs::path folder =
      soundsDir.empty() ? fs::path(inv.configPath).parent_path() / "sounds" : fs::path(soundsDir);
  if (listOnly) {
    platform::SilentSoundPlayer silent;
    return list(inv, app::Sounds(silent, "Y", folder), *weight);
  }
  return speak(inv, folder, *weight);
}

}  // namespace

VEMBA_COMMAND({"speak", "speak WEIGHT [--sounds DIR] [--list] [--config FILE]",
               "reads a weight aloud in Thai (the speaker check); --list prints the recordings "
               "instead. Sounds from DIR, else 'sounds' beside the configuration file",
               &run});

}  // namespace vemba::cli
