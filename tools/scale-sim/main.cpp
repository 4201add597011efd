// scale-sim: writes a scale indicator's continuous output to a serial device (or a
// pseudo-terminal), so the weighbridge program can be run and tested without a weighbridge.
// Options and the interactive commands are described in docs/scale.md and by --help.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "IndicatorFrame.h"
#include "WeightScript.h"
#include "platform/SerialPort.h"

namespace vemba::scalesim {
namespace {

constexpr const char* kUsage =
    "usage: scale-sim (--device PATH | --pty LINK | --stdout) [options]\n"
    "  --device PATH        serial device or pseudo-terminal to write the frames to\n"
    "  --pty LINK           make a pseudo-terminal, link its device as LINK, and send only\n"
    "                       while a program has it open (as a real line loses what nobody reads)\n"
    "  --stdout             write the frames to standard output instead\n"
    "  --format NAME        short (10 characters, default) or continuous (17 characters)\n"
    "  --line SETTING       line setting, default 9600,E,7,1\n"
    "  --script NAME        steady (default), truck, negative, control, silence, unsettled\n"
    "  --weight KG[,KG...]  the script's weight, default 12340; with --pty several weights\n"
    "                       are taken in turn, the next each time a program opens the line\n"
    "                       (a truck weighed in loaded and out empty), the script anew\n"
    "  --tare KG            tare digits of the continuous format, default 0\n"
    "  --rate N             frames per second, default 10\n"
    "  --rise SECONDS       truck: time to drive on, default 3\n"
    "  --seconds N          stop after N seconds (default: until interrupted)\n"
    "  --interactive        take weights and scripts from standard input, one per line\n"
    "  --print-setting      print the [Comm] Port#n setting that reads these frames, and exit\n";

struct Options {
  std::string device;
  std::string ptyLink;
  bool toStdout = false;
  FrameFormat format = FrameFormat::Short;
  std::string line = "9600,E,7,1";
  Script script = Script::Steady;
  long long weight = 12340;
  // This stays empty unless --weight is given. `weight` is then set to its first entry.
  std::vector<long long> weights;  // --weight with several: one per opening of the line
  long long tare = 0;
  ScriptTiming timing;
  // A value of 0 runs until a signal arrives or interactive input says quit.
  double seconds = 0;
  bool interactive = false;
  bool printSetting = false;
};

// Usage errors exit with 2, while fatal system errors exit with 1.
[[noreturn]] void usageError(const std::string& why) {
  std::cerr << "scale-sim: " << why << "\n" << kUsage;
  std::exit(2);
}

// The whole text must be an integer: "12kg" and "" are refused. errno catches values outside long
// long. strtoll still accepts a leading sign and leading blanks.
std::optional<long long> parseWeight(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return v;
}

// The check !(v >= 0) refuses both negative values and NaN.
double parseNumber(const std::string& text, const char* what) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(v >= 0))
    usageError(std::string("bad ") + what + ": " + text);
  return v;
}

Options parseOptions(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  // The lambda advances `i` past the value, so the main loop does not take the value for an
  // option. Inside the branches below, args[i] is therefore the value, which is what the error
  // messages show.
  auto value = [&](std::size_t& i) -> std::string {
    if (i + 1 >= args.size()) usageError(args[i] + " needs a value");
    return args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a == "--device") {
      o.device = value(i);
    } else if (a == "--pty") {
      o.ptyLink = value(i);
    } else if (a == "--stdout") {
      o.toStdout = true;
    } else if (a == "--format") {
      const auto f = parseFormat(value(i));
      if (!f) usageError("unknown format " + args[i]);
      o.format = *f;
    } else if (a == "--line") {
      o.line = value(i);
    } else if (a == "--script") {
      const auto s = parseScript(value(i));
      if (!s) usageError("unknown script " + args[i]);
      o.script = *s;
    } else if (a == "--weight") {
      std::string list = value(i);
      o.weights.clear();
      // The loop runs while from <= size, so a trailing comma leaves an empty last piece that
      // parseWeight refuses. "12340,0" gives [12340, 0], while "12340," is an error. The loop
      // always runs at least once, so front() below has an element.
      for (std::size_t from = 0; from <= list.size();) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const auto w = parseWeight(list.substr(from, comma - from));
        if (!w) usageError("bad weight: " + args[i]);
        o.weights.push_back(*w);
        from = comma + 1;
      }
      o.weight = o.weights.front();
    } else if (a == "--tare") {
      const auto w = parseWeight(value(i));
      if (!w) usageError("bad tare: " + args[i]);
      o.tare = *w;
    } else if (a == "--rate") {
      // The cast truncates: 2.5 becomes 2, and 0.5 becomes 0, which is then refused.
      o.timing.framesPerSecond = static_cast<int>(parseNumber(value(i), "rate"));
      if (o.timing.framesPerSecond < 1) usageError("the rate must be at least 1");
    } else if (a == "--rise") {
      o.timing.riseSeconds = parseNumber(value(i), "rise");
    } else if (a == "--seconds") {
      o.seconds = parseNumber(value(i), "seconds");
    } else if (a == "--interactive") {
      o.interactive = true;
    } else if (a == "--print-setting") {
      o.printSetting = true;
    } else {
      usageError("unknown option " + a);
    }
  }
  // The line setting is checked here, so run can dereference the parsed result without checking
  // again.
  if (!platform::parseLineSettings(o.line)) usageError("bad line setting " + o.line);
  bool fits = o.tare >= 0 && o.tare <= maxWeight(o.format);
  // Weights are compared by magnitude because their sign goes into the status byte, but the tare
  // must also be non-negative.
  for (long long w : o.weights) fits = fits && std::llabs(w) <= maxWeight(o.format);
  if (std::llabs(o.weight) > maxWeight(o.format) || !fits) {
    usageError("the weight does not fit the frame (at most " + std::to_string(maxWeight(o.format)) +
               " kg)");
  }
  const int outputs =
      (o.device.empty() ? 0 : 1) + (o.ptyLink.empty() ? 0 : 1) + (o.toStdout ? 1 : 0);
  // --print-setting opens nothing, so it needs no output choice.
  if (!o.printSetting && outputs != 1) usageError("give one of --device, --pty and --stdout");
  return o;
}

// B0 serves as the "not a standard rate" answer that setLine checks for.
speed_t speedOf(int baud) {
  switch (baud) {
    case 300:
      return B300;
    case 600:
      return B600;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

// canonical follows symlinks, so a link made by another instance's --pty still counts. A path that
// does not resolve counts as not a pseudo-terminal.
bool isPseudoTerminal(const std::string& device) {
  std::error_code ec;
  const auto real = std::filesystem::canonical(device, ec);
  return !ec && real.string().rfind("/dev/pts/", 0) == 0;
}

// errno is read when the message is built, so each caller calls this straight after the failing
// call.
[[noreturn]] void fatal(const std::string& what) {
  std::cerr << "scale-sim: " << what << ": " << std::strerror(errno) << "\n";
  std::exit(1);
}

// Sets the line: raw, the rate, parity, data and stop bits. A pseudo-terminal keeps eight bits
// without parity whatever it is told (and the C library calls the difference an error), so it
// gets only the rate.
void setLine(int fd, const std::string& name, const platform::LineSettings& line, bool pseudo) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) fatal(name + " is not a terminal");
  // Raw mode turns off echo and output processing, so the frame's CR and control characters go out
  // byte for byte.
  cfmakeraw(&t);
  const speed_t speed = speedOf(line.baudRate);
  if (speed == B0) {
    std::cerr << "scale-sim: rate " << line.baudRate << " is not a standard rate\n";
    std::exit(1);
  }
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  // CLOCAL ignores the modem lines and CRTSCTS is cleared, so neither a missing carrier nor
  // hardware flow control holds writes back.
  t.c_cflag |= CLOCAL | CREAD;
  t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  if (!pseudo) {
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    switch (line.dataBits) {
      case 5:
        t.c_cflag |= CS5;
        break;
      case 6:
        t.c_cflag |= CS6;
        break;
      case 7:
        t.c_cflag |= CS7;
        break;
      default:
        t.c_cflag |= CS8;
        break;
    }
    using platform::Parity;
    if (line.parity != Parity::None) t.c_cflag |= PARENB;
    // Mark parity is PARODD together with CMSPAR, and space parity is CMSPAR alone. Without
    // CMSPAR, mark falls back to odd parity and space to even.
    if (line.parity == Parity::Odd || line.parity == Parity::Mark) t.c_cflag |= PARODD;
#ifdef CMSPAR
    if (line.parity == Parity::Mark || line.parity == Parity::Space) t.c_cflag |= CMSPAR;
#endif
    // Any stop setting other than One gets two stop bits.
    if (line.stopBits != platform::StopBits::One) t.c_cflag |= CSTOPB;
  }
  if (tcsetattr(fd, TCSANOW, &t) != 0) fatal(name);
}

int openDevice(const std::string& device, const platform::LineSettings& line) {
  // O_NOCTTY keeps the device from becoming the simulator's controlling terminal.
  const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) fatal(device);
  setLine(fd, device, line, isPseudoTerminal(device));
  return fd;
}

// A new pseudo-terminal whose device is linked as `link`; returns the controlling side.
int openPty(const std::string& link) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  // ptsname is asked for only after grantpt and unlockpt succeed.
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) fatal("pseudo-terminal");
  const char* slave = ::ptsname(master);
  if (slave == nullptr) fatal("pseudo-terminal");
  std::error_code ec;
  // Only an existing symlink is replaced, such as one left by an earlier run. Any other file at
  // that path makes symlink fail, and the program exits.
  if (std::filesystem::is_symlink(link, ec)) std::filesystem::remove(link, ec);
  if (::symlink(slave, link.c_str()) != 0) fatal(link);
  // The link is reported on standard error, keeping standard output free for --stdout frames.
  std::cerr << "scale-sim: " << link << " -> " << slave << "\n";
  return master;
}

// Whether a program has the far end of the pseudo-terminal open. What it writes to the
// scale is read and dropped.
bool farEndOpen(int master) {
  pollfd p{master, POLLIN, 0};
  // A poll that reports nothing, or that fails, counts as open. Only POLLHUP reports the far end
  // closed.
  if (::poll(&p, 1, 0) <= 0) return true;
  if ((p.revents & POLLHUP) != 0) return false;
  if ((p.revents & POLLIN) != 0) {
    char sink[256];
    (void)::read(master, sink, sizeof sink);
  }
  return true;
}

// A volatile sig_atomic_t is what a signal handler may set and the main loop may read.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

// The seconds one frame takes on the line: start bit, data bits, parity, stop bits.
double lineSeconds(const platform::LineSettings& line, std::size_t characters) {
  // For example, 9600,E,7,1 takes 1 + 7 + 1 + 1 = 10 bits per character. A 10-character short
  // frame then takes 100 / 9600, about 0.0104 s.
  const int bits = 1 + line.dataBits + (line.parity == platform::Parity::None ? 0 : 1) +
                   (line.stopBits == platform::StopBits::One ? 1 : 2);
  return static_cast<double>(characters) * bits / line.baudRate;
}

// Writes the whole frame. A line that nobody listens to loses what is sent, as a real one
// does: a full pseudo-terminal drops the frame instead of holding the simulator up.
void writeFrame(int fd, const std::string& frame) {
  std::size_t done = 0;
  while (done < frame.size()) {
    // On a non-blocking line, a failure other than EINTR (EAGAIN on a full line, for example), or
    // a zero-byte write, abandons the rest of the frame. Part of a frame may already have gone
    // out.
    const ssize_t n = ::write(fd, frame.data() + done, frame.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

struct State {
  Script script;
  long long weight;
  // Counts frames since the current script began. It is reset by a command and by a new opening of
  // the line.
  long long frame = 0;
};

// One interactive line: a weight ("12340", "-500"), or a script name with an optional weight
// ("truck 20000", "silence"), or "quit". Returns false to stop.
bool command(const std::string& lineText, State& state, const Options& o) {
  std::istringstream in(lineText);
  std::string word, arg;
  in >> word >> arg;
  if (word.empty()) return true;
  if (word == "quit" || word == "q") return false;
  std::optional<long long> weight = parseWeight(word);
  // A bare number means steady at that weight. "truck" alone keeps the current weight, and "truck
  // abc" switches the script but keeps the weight, because the argument does not parse.
  std::optional<Script> script = weight ? Script::Steady : parseScript(word);
  if (!script) {
    std::cerr << "scale-sim: a weight, or steady|truck|negative|control|silence|unsettled "
                 "[weight], or quit\n";
    return true;
  }
  if (!weight && !arg.empty()) weight = parseWeight(arg);
  if (weight && std::llabs(*weight) > maxWeight(o.format)) {
    std::cerr << "scale-sim: at most " << maxWeight(o.format) << " kg\n";
    return true;
  }
  state.script = *script;
  if (weight) state.weight = *weight;
  // Restarting at frame 0 makes the script begin again; a truck, for example, rises once more.
  state.frame = 0;
  return true;
}

int run(const Options& o) {
  const platform::LineSettings line = *platform::parseLineSettings(o.line);
  if (o.printSetting) {
    // This exits before any signal handler is set or any device is opened.
    std::cout << portSettingFor(o.format, o.line) << "\n";
    return 0;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  // With SIGPIPE ignored, writing to a reader that has gone fails with an error, which writeFrame
  // treats as the end of that frame, instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  const bool pty = !o.ptyLink.empty();
  // Standard output is left blocking below and is not closed at the end.
  const int fd = o.toStdout ? STDOUT_FILENO : pty ? openPty(o.ptyLink) : openDevice(o.device, line);
  if (!o.toStdout) {
    // Frames that nobody reads are dropped rather than blocking the simulator.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto period = std::chrono::duration<double>(1.0 / o.timing.framesPerSecond);
  // The reading passed in does not matter, because a format's frame length is fixed.
  const auto onLine =
      std::chrono::duration<double>(lineSeconds(line, buildFrame(o.format, Reading{}).size()));
  // Frames are never sent faster than the line can carry them. At 9600,E,7,1 and 10 per second the
  // 0.1 s period wins. At 200 per second the 0.005 s period is shorter than the 0.0104 s a short
  // frame takes, so 0.0104 s is used.
  const auto step = std::max(period, onLine);
  auto next = start;
  State state{o.script, o.weight};
  // With several weights, each new opening of the line shows the next one, the script anew.
  std::size_t openings = 0;
  bool wasOpen = false;
  bool input = o.interactive;
  std::string pending;
  if (o.interactive) {
    std::cerr << "scale-sim: type a weight, or steady|truck|negative|control|silence|unsettled "
                 "[weight], or quit\n";
  }

  while (g_stop == 0) {
    const auto now = Clock::now();
    if (o.seconds > 0 && now - start >= std::chrono::duration<double>(o.seconds)) break;
    if (now >= next) {
      // Only a pseudo-terminal can be seen as closed; a device or standard output is always
      // treated as open.
      const bool open = !pty || farEndOpen(fd);
      // With a single weight, a reopening neither changes the weight nor restarts the script.
      if (pty && open && !wasOpen && o.weights.size() > 1) {
        state.weight = o.weights[openings++ % o.weights.size()];
        state.frame = 0;
      }
      wasOpen = open;
      auto reading = scriptReading(state.script, state.weight, state.frame, o.timing);
      if (reading && open) {
        reading->tare = o.tare;
        writeFrame(fd, buildFrame(o.format, *reading));
      }
      // The frame counter advances even while nothing is sent, so the script's timing keeps
      // running while the line is closed or silent.
      ++state.frame;
      next += std::chrono::duration_cast<Clock::duration>(step);
      if (next < now) next = now;  // never send a burst to catch up
      continue;
    }
    // The extra millisecond covers truncation to whole milliseconds, so the wait ends at or after
    // `next` rather than just before it.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
    if (!input) {
      std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      continue;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    // The poll timeout stands in for the sleep above, and returns early when input arrives.
    if (::poll(&p, 1, static_cast<int>(wait)) > 0) {
      char buffer[256];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      // End of input or a read error stops reading. Without --seconds the program then stops,
      // while with it the last setting keeps going out until the time is up.
      if (n <= 0) {
        input = false;  // end of input: keep sending what was set last
        if (o.seconds <= 0) break;
        continue;
      }
      pending.append(buffer, static_cast<std::size_t>(n));
      // `pending` holds an unfinished line until its newline arrives; whole lines are handled in
      // order.
      for (auto nl = pending.find('\n'); nl != std::string::npos; nl = pending.find('\n')) {
        const std::string lineText = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (!command(lineText, state, o)) g_stop = 1;
      }
    }
  }
  if (!o.toStdout) ::close(fd);
  if (pty) {
    std::error_code ec;
    // Only the symlink is removed; the pseudo-terminal itself went away when its controlling side
    // was closed above.
    std::filesystem::remove(o.ptyLink, ec);
  }
  return 0;
}

}  // namespace
}  // namespace vemba::scalesim

int main(int argc, char** argv) {
  // parseOptions exits by itself on any bad option, so run only ever sees options that passed its
  // checks.
  return vemba::scalesim::run(vemba::scalesim::parseOptions(argc, argv));
}
