// Cues, spoken weights and tones through the recording player: what would be heard, in order.

#include "app/Sounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SoundWords.h"
#include "support/TempFolder.h"

namespace vemba::app {
namespace {

namespace fs = std::filesystem;
using platform::RecordingSoundPlayer;
using platform::SoundRequest;
using platform::SoundWait;

// A sounds folder holding every number word and the cues 1-29 (the player never reads them).
class SoundsTest : public ::testing::Test {
 protected:
  // Creates the number words 0 to 22 under numberFileName and the cues TSound01.wav to
  // TSound29.wav, zero-padded to two digits; for example n = 9 gives TSound09.wav.
  void SetUp() override {
    for (int n = 0; n <= 22; ++n) touch(numberFileName(n));
    for (int n = 1; n <= 29; ++n) {
      touch("TSound" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".wav");
    }
  }

  // The temporary stream is closed at the end of the statement, so the file exists on disk before
  // the Sounds object looks for it.
  void touch(const std::string& name) { std::ofstream(m_folder / name) << "RIFF"; }

  ::vemba::testing::TempFolder m_temp{"vemba-sounds"};
  // A reference into m_temp; it is declared after m_temp so that m_temp is built first, and
  // reordering these members would bind it to an object not yet constructed.
  const fs::path& m_folder = m_temp.path();
  RecordingSoundPlayer m_player;
};

// 12,340 is spoken as the word files 1, 13, 2, 12, 3, 11, 4, 10 and then 21, each request waiting
// until its file has finished.
TEST_F(SoundsTest, SpeaksEachWordToItsEnd) {
  Sounds sounds(m_player, "Y", m_folder);
  sounds.NSOUND(12'340);
  EXPECT_EQ(m_player.fileNames(),
            (std::vector<std::string>{"Number01.wav", "Number13.wav", "Number02.wav",
                                      "Number12.wav", "Number03.wav", "Number11.wav",
                                      "Number04.wav", "Number10.wav", "Number21.wav"}));
  for (const auto& r : m_player.requests()) EXPECT_EQ(r.wait, SoundWait::ToEnd);
  EXPECT_EQ(m_player.eventRounds(), 1);  // the screen is redrawn before the words
}

// A missing word is skipped without stopping the rest. 5,000 needs 5, 12, 21 and gives only 12 and
// 21. 25 needs 22, 10, 5, 21 and adds three more, five requests in all.
TEST_F(SoundsTest, MissingWordLeavesAGapAndTheRestIsSpoken) {
  fs::remove(m_folder / "Number05.wav");
  Sounds sounds(m_player, "Y", m_folder);
  sounds.NSOUND(5'000);
  EXPECT_EQ(m_player.fileNames(), (std::vector<std::string>{"Number12.wav", "Number21.wav"}));
  sounds.NSOUND(25);
  EXPECT_EQ(m_player.fileNames().back(), "Number21.wav");
  EXPECT_EQ(m_player.fileNames().size(), 5u);  // 22, 10, (05 missing), 21
}

// Only the exact text "Y" turns sound on; "n", "" and "YES" silence every call, and there are no
// event rounds. TSOUND still returns true.
TEST_F(SoundsTest, SwitchOtherThanYPlaysNothingAtAll) {
  for (const char* soundSwitch : {"N", "", "n", "YES"}) {
    RecordingSoundPlayer player;
    Sounds sounds(player, soundSwitch, m_folder);
    EXPECT_TRUE(sounds.TSOUND(2));
    sounds.TSOUND(9, SoundMode::ToEnd);
    sounds.NSOUND(12'340);
    sounds.play("loop1.wav", SoundMode::Background);
    sounds.tone(900);
    sounds.beep();
    EXPECT_TRUE(player.requests().empty()) << soundSwitch;
    EXPECT_EQ(player.eventRounds(), 0) << soundSwitch;
  }
}

// TSOUND plays in the background unless a mode is given. The third argument replaces the TSound
// prefix, so "loop" with cue 1 plays loop01.wav.
TEST_F(SoundsTest, CuesPlayByNumberInTheBackgroundOrToTheEnd) {
  touch("loop01.wav");
  Sounds sounds(m_player, "Y", m_folder);
  EXPECT_TRUE(sounds.TSOUND(2));
  EXPECT_TRUE(sounds.TSOUND(9, SoundMode::ToEnd));
  EXPECT_TRUE(sounds.TSOUND(1, SoundMode::Background, "loop"));
  ASSERT_EQ(m_player.requests().size(), 3u);
  EXPECT_EQ(m_player.requests()[0].file, m_folder / "TSound02.wav");
  EXPECT_EQ(m_player.requests()[0].wait, SoundWait::Background);
  EXPECT_EQ(m_player.requests()[1].file, m_folder / "TSound09.wav");
  EXPECT_EQ(m_player.requests()[1].wait, SoundWait::ToEnd);
  EXPECT_EQ(m_player.requests()[2].file, m_folder / "loop01.wav");
}

// A cue number with no file, or a folder that does not exist, produces no request, yet TSOUND
// still returns true.
TEST_F(SoundsTest, MissingCueOrFolderIsSilentAndStillTrue) {
  Sounds sounds(m_player, "Y", m_folder);
  EXPECT_TRUE(sounds.TSOUND(30));
  Sounds nowhere(m_player, "Y", m_folder / "no-such-folder");
  EXPECT_TRUE(nowhere.TSOUND(2));
  nowhere.NSOUND(12);
  EXPECT_TRUE(m_player.requests().empty());
}

// The file is found without regard to letter case, and the request records the name as it is on
// disk.
TEST_F(SoundsTest, FileNamesMatchWithoutRegardToCase) {
  fs::remove(m_folder / "TSound21.wav");
  touch("TSOUND21.WAV");
  Sounds sounds(m_player, "Y", m_folder);
  sounds.TSOUND(21);
  EXPECT_EQ(m_player.fileNames(), (std::vector<std::string>{"TSOUND21.WAV"}));
}

// Durations are whole ticks of 55 ms. tone(500) lasts one tick, 55 ms; tone(200, 3) lasts three
// ticks, 165 ms; beep is 900 Hz for one tick.
TEST_F(SoundsTest, TonesLastWholeClockTicks) {
  Sounds sounds(m_player, "Y", m_folder);
  sounds.tone(500);
  sounds.tone(200, 3);
  sounds.beep();
  auto tone = [](int hz, int ms) {
    SoundRequest r;
    r.kind = SoundRequest::Kind::Tone;
    r.hz = hz;
    r.milliseconds = ms;
    return r;
  };
  EXPECT_EQ(m_player.requests(),
            (std::vector<SoundRequest>{tone(500, 55), tone(200, 165), tone(900, 55)}));
}

}  // namespace
}  // namespace vemba::app
