// vembactl scale: reads the scale as a weighing does and shows the live weight and its state
// until the reading is stable, then prints the weight: the installer's check of the scale cable
// and of the [Comm] settings. A stable zero counts (the check is made on an empty bridge), and
// the operator's accept is not waited for.
//
// The port is [Comm] Default unless --port N (1-4) says otherwise; its device comes from
// [Device] COMn unless --device PATH names one.

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "scale/MonotonicClock.h"
#include "scale/PortSetting.h"
#include "scale/ScaleConfig.h"
#include "scale/ScaleReader.h"
#include "scale/ScaleSettings.h"
#include "vembactl/Command.h"

#ifdef QT_SERIALPORT_LIB
#include <QCoreApplication>

#include "platform/qt/QtSerialPort.h"
#endif

namespace vemba::cli {
namespace {

// Shared by the usage message of run and by the registration, so the two cannot differ.
constexpr std::string_view kUsage = "scale [--config FILE] [--port N] [--device PATH]";

#ifdef QT_SERIALPORT_LIB
// Gives the word shown before the weight on each live line; a value outside the four listed gives
// an empty word.
const char* stateWord(scale::ZeroCheck state) {
  switch (state) {
    case scale::ZeroCheck::WaitingForZero:
      return "waiting for a stable zero";
    case scale::ZeroCheck::Reading:
      return "reading";
    case scale::ZeroCheck::Stable:
      return "stable";
    case scale::ZeroCheck::NoSignal:
      return "no signal";
  }
  return "";
}

#endif

int run(Invocation& inv) {
  const std::string port = takeOption(inv.args, "--port");
  const std::string device = takeOption(inv.args, "--device");
  if (!inv.args.empty()) return fail(inv, "usage: vembactl " + std::string(kUsage));
  // The port is checked before the configuration is loaded, so a bad --port fails without touching
  // the file. It must be a single digit from 1 to 4, so "10" and "0" are refused.
  if (!port.empty() && (port.size() != 1 || port[0] < '1' || port[0] > '4')) {
    return fail(inv, "--port takes a scale port 1-4, not " + port);
  }

#ifdef QT_SERIALPORT_LIB
  const auto clock = platform::clockFromEnvironment();
  std::error_code ec;
  const auto current = std::filesystem::current_path(ec);
  if (ec) return fail(inv, "cannot tell the current folder: " + ec.message());
  auto config = app::loadConfiguration(inv.configPath, *clock, current, app::homeFromEnvironment());
  scale::ScaleSettings settings = scale::scaleSettings(config.settings, config.paths);
  if (!port.empty()) settings.CCPORT = port;
  // Trimmed so that a Default written with blanks around the digit, such as " 2", is still
  // accepted.
  const std::string chosen = text::trim(settings.CCPORT);
  if (chosen.size() != 1 || chosen[0] < '1' || chosen[0] > '4') {
    return fail(inv,
                "[Comm] Default is \"" + settings.CCPORT + "\", not a port 1-4: give --port N");
  }
  // The digit picks the port and the device slot: "3" gives port 3 and devices[2].
  const int number = chosen[0] - '0';
  auto& portDevice = settings.devices[static_cast<std::size_t>(number - 1)];
  // The --device path replaces the slot only in this local copy of the settings.
  if (!device.empty()) portDevice = device;

  inv.out << "COM" << number << " on " << portDevice << ", setting \""
          << settings.portSetting(number) << "\"";
  if (auto setting = scale::parsePortSetting(settings.portSetting(number))) {
    inv.out << ": line " << setting->lineText << ", frames of " << setting->frameLength()
            << " characters from character " << setting->startChar << ", weight in the last "
            << setting->weightLength;
  }
  // endl flushes the output, so the port line appears before the reading starts waiting on the
  // scale.
  inv.out << std::endl;

  // QCoreApplication keeps a reference to argc and the argv pointers for as long as it lives, so
  // they are static and outlive it.
  static int argc = 1;
  static char name[] = "vembactl";
  static char* argv[] = {name, nullptr};
  std::optional<QCoreApplication> qtApp;
  // A process may hold only one QCoreApplication; one is made here only when none exists, and the
  // optional destroys it when run returns.
  if (QCoreApplication::instance() == nullptr) qtApp.emplace(argc, argv);

  platform::QtSerialPort serial;
  scale::SteadyClock steady;
  scale::ScaleReader reader(settings, serial, steady);
  // Any display result other than Polling means the reading cannot begin, and the reader's failure
  // text explains why.
  if (reader.DISPLAYW() != scale::Display::Polling) {
    return fail(inv, text::th("ไม่สามารถรับสัญญาณน้ำหนักได้ !") + " (" + reader.failure() + ")");
  }
  std::string shown;
  while (true) {
    reader.RCOMM();
    if (reader.state() == scale::ZeroCheck::NoSignal) break;
    const std::string line = std::string(stateWord(reader.state())) + "  " + reader.weightText();
    // A line is printed only when the state or weight changes, so polling an unchanged reading
    // adds no output.
    if (line != shown) {
      inv.out << line << std::endl;
      shown = line;
    }
    if (reader.state() == scale::ZeroCheck::Stable) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(reader.pollInterval()));
  }
  // finish() is called whether the loop ended on Stable or NoSignal, before the state is judged.
  reader.finish();
  if (reader.state() != scale::ZeroCheck::Stable) {
    return fail(inv, text::th("ไม่สามารถรับสัญญาณน้ำหนักได้ !") + " (" + reader.failure() + ")");
  }
  inv.out << reader.weight() << std::endl;
  return 0;
#else
  (void)device;
  // The cast keeps the unused --device value from drawing a warning in builds without serial
  // support.
  return fail(inv, "this build has no serial port (it was built without Qt)");
#endif
}

}  // namespace

VEMBA_COMMAND({"scale", kUsage,
               "shows the live weight of the scale port until it is stable, then prints it "
               "(the scale cable check)",
               &run});

}  // namespace vemba::cli
