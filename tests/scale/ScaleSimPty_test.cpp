// The reading end to end: scale-sim writes an indicator's frames into one end of a socat
// pseudo-terminal pair and the reader takes them from the other end through the real serial
// port. Skipped where socat is not installed; built only with Qt (the real port is QSerialPort).

#ifdef QT_CORE_LIB

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/qt/QtSerialPort.h"
#include "scale/MonotonicClock.h"
#include "scale/ScaleReader.h"
#include "support/TempFolder.h"

extern char** environ;

namespace vemba::scale {
namespace {

namespace fs = std::filesystem;

// A child process that is ended (TERM, then waited for) when this object goes.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    wait();
  }
  // Waits for the child to end by itself.
  void wait() {
    if (m_pid <= 0) return;
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool started() const { return m_pid > 0; }

 private:
  pid_t m_pid = -1;
};

std::optional<fs::path> onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const auto end = dirs.find(':', start);
    const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::nullopt;
}

bool waitFor(const fs::path& link) {
  for (int i = 0; i < 250; ++i) {
    std::error_code ec;
    if (fs::exists(link, ec)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

struct Outcome {
  ZeroCheck state = ZeroCheck::Reading;
  long long weight = 0;
  std::optional<long long> result;
  std::vector<long long> seen;  // each poll's weight
  std::string failure;
};

class ThroughSocat : public ::testing::Test {
 protected:
  void SetUp() override {
    m_socat = onPath("socat");
    if (!m_socat) GTEST_SKIP() << "socat is not installed";
    m_sim = fs::path(VEMBA_BINARY_DIR) / "tools" / "scale-sim" / "scale-sim";
    if (!fs::exists(m_sim)) GTEST_SKIP() << "scale-sim is not built";
    if (QCoreApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "scale-test";
      static char* argv[] = {name, nullptr};
      m_app.emplace(argc, argv);
    }
  }

  // Runs scale-sim with `simArgs` into one end and polls the other with `settings` for at most
  // `maxPolls` polls (or until the reading says the dialog must close). `before`, when given,
  // is a scale-sim run that ends before the reading starts, while nobody reads the other end.
  Outcome read(ScaleSettings settings, const std::vector<std::string>& simArgs, int maxPolls,
               const std::vector<std::string>& before = {}) {
    const fs::path simEnd = m_dir / "sim";
    const fs::path scaleEnd = m_dir / "scale";
    Child socat({m_socat->string(), "pty,raw,echo=0,link=" + simEnd.string(),
                 "pty,raw,echo=0,link=" + scaleEnd.string()});
    EXPECT_TRUE(socat.started());
    EXPECT_TRUE(waitFor(simEnd) && waitFor(scaleEnd)) << "socat made no links";
    if (!before.empty()) {
      std::vector<std::string> argv = {m_sim.string(), "--device", simEnd.string()};
      argv.insert(argv.end(), before.begin(), before.end());
      Child earlier(argv);
      earlier.wait();
    }
    std::vector<std::string> argv = {m_sim.string(), "--device", simEnd.string(), "--rate", "20",
                                     "--seconds",    "30"};
    argv.insert(argv.end(), simArgs.begin(), simArgs.end());
    Child sim(argv);
    EXPECT_TRUE(sim.started());

    settings.devices[0] = scaleEnd.string();
    settings.CCPORT = "1";
    settings.NINTERV = 100;
    platform::QtSerialPort port;
    SteadyClock clock;
    ScaleReader reader(settings, port, clock);
    Outcome out;
    if (reader.DISPLAYW() == Display::Polling) {
      for (int i = 0; i < maxPolls; ++i) {
        const bool close = reader.RCOMM();
        out.seen.push_back(reader.weight());
        if (close) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(reader.pollInterval()));
      }
    }
    out.state = reader.state();
    out.weight = reader.weight();
    out.result = reader.result();
    out.failure = reader.failure();
    reader.finish();
    return out;
  }

 private:
  std::optional<fs::path> m_socat;
  fs::path m_sim;
  ::vemba::testing::TempFolder m_folder{"vemba-scale"};
  const fs::path& m_dir = m_folder.path();
  std::optional<QCoreApplication> m_app;
};

TEST_F(ThroughSocat, ATruckDrivingOnIsTakenOnceItSettles) {
  const Outcome out = read({}, {"--script", "truck", "--weight", "12340", "--rise", "1"}, 100);
  EXPECT_EQ(out.state, ZeroCheck::Stable) << out.failure;
  EXPECT_EQ(out.result, 12340);
  ASSERT_FALSE(out.seen.empty());
  EXPECT_LT(out.seen.front(), 12340);  // the rising weight was shown, not taken
}

TEST_F(ThroughSocat, TheCommonFormatCarriesTheSignBit) {
  ScaleSettings settings;
  settings.CCPORT1 = "09600,N,8,1,002,004,006";
  settings.CMINUS = "1";
  const Outcome out = read(settings,
                           {"--format", "continuous", "--line", "9600,N,8,1", "--script",
                            "negative", "--weight", "1500"},
                           12);
  EXPECT_EQ(out.state, ZeroCheck::Reading) << out.failure;
  EXPECT_EQ(out.weight, -1500);
  EXPECT_EQ(out.result, std::nullopt);
}

TEST_F(ThroughSocat, ARateOfFiveDigitsRunsAtItsLastFour) {
  ScaleSettings settings;
  settings.CCPORT1 = "19200,N,8,1,002,005,005";
  const Outcome out = read(settings, {"--weight", "500"}, 40);
  EXPECT_EQ(out.result, 500) << out.failure;
}

TEST_F(ThroughSocat, ControlCharactersInTheWeightNeverMakeAWeight) {
  ScaleSettings settings;
  settings.CWZEROA = "1";
  const Outcome out = read(settings, {"--script", "control"}, 12);
  EXPECT_EQ(out.state, ZeroCheck::Reading) << out.failure;
  EXPECT_EQ(out.weight, 0);
  EXPECT_EQ(out.result, std::nullopt);
}

TEST_F(ThroughSocat, FramesQueuedBeforeTheReadingAreNeverTaken) {
  // Some 25 KB of an earlier weight wait in the pseudo-terminals when the reading opens.
  const Outcome out =
      read({}, {"--weight", "22222"}, 40,
           {"--weight", "11111", "--line", "115200,N,8,1", "--rate", "1000", "--seconds", "2.5"});
  EXPECT_EQ(out.result, 22222) << out.failure;
  for (const long long w : out.seen) EXPECT_NE(w, 11111);
}

TEST_F(ThroughSocat, ASilentScaleEndsWithNoSignal) {
  const Outcome out = read({}, {"--script", "silence"}, 3);
  EXPECT_EQ(out.state, ZeroCheck::NoSignal);
  EXPECT_EQ(out.seen.size(), 1u);
  EXPECT_EQ(out.result, std::nullopt);
}

}  // namespace
}  // namespace vemba::scale

#endif  // QT_CORE_LIB
