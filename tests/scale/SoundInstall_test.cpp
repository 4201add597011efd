// Filling a new yard's sounds folder, and the recordings the build makes for it.

#include "scale/SoundInstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/SoundWave.h"
#include "app/SoundWords.h"
#include "support/TempFolder.h"

namespace vemba::scale {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary, so the contents compare byte for byte with what was written.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The recordings folder holds two waves and one text file, so a test can check that only the waves
// are copied.
class SoundInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(m_root / "recordings");
    write(m_root / "recordings" / "Number01.wav", "one");
    write(m_root / "recordings" / "TSound02.wav", "welcome");
    write(m_root / "recordings" / "notes.txt", "not a sound");
  }

  static void write(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
  }

  ::vemba::testing::TempFolder m_folder{"vemba-install"};
  const fs::path& m_root = m_folder.path();
};

// The target folder and its parent do not exist yet; installSounds must create them and count the
// two waves, leaving the text file behind.
TEST_F(SoundInstallTest, CopiesTheRecordingsIntoANewFolder) {
  const fs::path yard = m_root / "yard" / "sounds";
  auto copied = installSounds(yard, m_root / "recordings");
  ASSERT_TRUE(copied) << copied.status().message();
  EXPECT_EQ(*copied, 2);
  EXPECT_EQ(readAll(yard / "Number01.wav"), "one");
  EXPECT_EQ(readAll(yard / "TSound02.wav"), "welcome");
  EXPECT_FALSE(fs::exists(yard / "notes.txt"));
}

// The yard's own "NUMBER01.WAV" matches "Number01.wav" despite the different case. It is kept
// untouched and no second copy is added, so only TSound02 is copied. Running again copies nothing.
TEST_F(SoundInstallTest, KeepsTheYardsOwnRecordings) {
  const fs::path yard = m_root / "sounds";
  fs::create_directories(yard);
  write(yard / "NUMBER01.WAV", "our own voice");
  auto copied = installSounds(yard, m_root / "recordings");
  ASSERT_TRUE(copied);
  EXPECT_EQ(*copied, 1);
  EXPECT_EQ(readAll(yard / "NUMBER01.WAV"), "our own voice");
  EXPECT_FALSE(fs::exists(yard / "Number01.wav"));
  auto again = installSounds(yard, m_root / "recordings");
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, 0);
}

// A recordings folder that does not exist gives a NotFound status, not a count of zero.
TEST_F(SoundInstallTest, MissingRecordingsAreNotFound) {
  auto copied = installSounds(m_root / "sounds", m_root / "nothing-here");
  ASSERT_FALSE(copied);
  EXPECT_EQ(copied.status().code(), StatusCode::NotFound);
}

// The build makes the recordings into share/vemba/sounds of the build folder; the program finds
// them from its own location. Each word a weight can need and each cue the screens play must be
// there, as a wave the player can play.
TEST(SoundRecordings, BuildMakesEveryWordAndCueAsPlayableWaves) {
  const fs::path made = fs::path(VEMBA_BINARY_DIR) / "share" / "vemba" / "sounds";
  if (!fs::is_directory(made)) GTEST_SKIP() << "the recordings were not made in this build";
  const auto found = findRecordings();
  ASSERT_TRUE(found);
  // fs::equivalent compares the files themselves, so a path found through a different spelling or
  // a link still matches.
  EXPECT_TRUE(fs::equivalent(*found, made));

  std::vector<std::string> names;
  // Number words 0 to 16, then 21 and 22.
  for (int n = 0; n <= 16; ++n) names.push_back(app::numberFileName(n));
  names.push_back(app::numberFileName(21));
  names.push_back(app::numberFileName(22));
  // Cue numbers are padded to two digits: 4 gives "TSound04.wav", 21 gives "TSound21.wav".
  for (int cue : {1, 2, 4, 5, 7, 8, 9, 10, 11, 12, 21, 22, 23, 24, 25, 26, 27, 28, 29}) {
    names.push_back("TSound" + std::string(cue < 10 ? "0" : "") + std::to_string(cue) + ".wav");
  }
  for (const auto& name : names) {
    auto wave = platform::readWave(made / name);
    ASSERT_TRUE(wave) << name << ": " << wave.status().message();
    // Both bounds apply, so an empty wave or an overlong one fails for its own name.
    EXPECT_GT(wave->duration().count(), 100) << name;
    EXPECT_LT(wave->duration().count(), 4000) << name;
  }
}

}  // namespace
}  // namespace vemba::scale
