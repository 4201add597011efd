// The real player on a machine without a sound device: every call returns promptly and quietly,
// whatever it is asked to play.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/qt/QtSoundPlayer.h"
#include "support/TempFolder.h"

namespace vemba::platform {
namespace {

namespace fs = std::filesystem;

// A WAV of `seconds` of 8-bit mono silence at 8000 Hz.
void writeSilence(const fs::path& file, int seconds) {
  const std::uint32_t size = 8000u * static_cast<std::uint32_t>(seconds);
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  };
  std::ofstream out(file, std::ios::binary);
  out << "RIFF" << le32(36 + size) << "WAVE"
      << "fmt " << le32(16) << std::string("\x01\x00\x01\x00", 4) << le32(8000) << le32(8000)
      << std::string("\x01\x00\x08\x00", 4) << "data" << le32(size) << std::string(size, '\x80');
}

class QtSoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No sound server to talk to, even on a developer's machine that has one.
    ::setenv("PULSE_SERVER", "unix:/nonexistent/vemba-test-pulse", 1);
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    m_app.emplace(argc, argv);
    writeSilence(m_dir / "long.wav", 30);
    std::ofstream(m_dir / "broken.wav") << "RIFF, but nothing more";
  }
  void TearDown() override {
    m_app.reset();
  }

  std::optional<QCoreApplication> m_app;
  ::vemba::testing::TempFolder m_folder{"vemba-player"};
  const fs::path& m_dir = m_folder.path();
};

TEST_F(QtSoundPlayerTest, WithoutADeviceEveryCallReturnsPromptly) {
  EXPECT_FALSE(QtSoundPlayer::hasOutputDevice());
  QElapsedTimer clock;
  clock.start();
  {
    QtSoundPlayer player;
    player.processEvents();
    player.playFile(m_dir / "long.wav", SoundWait::ToEnd);  // 30 seconds long
    player.playFile(m_dir / "long.wav", SoundWait::Background);
    player.playFile(m_dir / "missing.wav", SoundWait::ToEnd);
    player.playFile(m_dir / "broken.wav", SoundWait::ToEnd);
    player.playTone(900, 55);
    player.playTone(200, 165);
  }
  // Far below the file's 30 seconds: nothing waited for a device that is not there.
  EXPECT_LT(clock.elapsed(), 10'000);
}

}  // namespace
}  // namespace vemba::platform
