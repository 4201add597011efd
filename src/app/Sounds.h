#pragma once
// The program's sounds: the cue a screen plays when it opens (`TSOUND`), the weight read out in
// Thai (`NSOUND`), tones and the beep. Every sound is a wave file of the yard's sounds folder
// (`CDRV1` + "sounds") or a tone, played through the sound seam.
//
// Sounds are never an error: with the switch [Misc] Sound (`CSYSSOUND`) other than "Y" nothing is
// played and no file is even looked for; a file that is missing is skipped; a machine without a
// sound device is silent (the player's part).

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/Sound.h"

namespace vemba::app {

// How long a wave file keeps the caller: the platform's SNDPLAYSOUND flags.
enum class SoundMode {
  ToEnd = 0,       // the call returns when the sound has finished
  Background = 1,  // the call returns at once; the next sound may cut this one off
};

inline constexpr std::string_view kCuePrefix = "TSound";
// One tick of the PC clock (1/18.2 s), the unit of tone lengths.
inline constexpr double kTickMs = 1000.0 / 18.2;

class Sounds {
 public:
  // soundSwitch: the value of [Misc] Sound (`CSYSSOUND`); sounds play only when it is "Y".
  // folder: the sounds folder. The player must outlive this object.
  Sounds(platform::SoundPlayer& player, std::string_view soundSwitch,
         std::filesystem::path folder);

  bool enabled() const { return m_enabled; }
  // The player the sounds go to, for tones that sound whatever the switch says.
  platform::SoundPlayer& player() const { return m_player; }
  const std::filesystem::path& folder() const { return m_folder; }

  // Plays prefix + `number` in two digits + ".wav" of the sounds folder (cue 2 is
  // "TSound02.wav"). Always returns true.
  bool TSOUND(int number, SoundMode mode = SoundMode::Background,
              std::string_view prefix = kCuePrefix);

  // Speaks `weight` word by word (spokenWeight in SoundWords.h), each word heard to its end, after
  // letting the window system redraw. With `second` 0 the closing word follows the number.
  void NSOUND(double weight, int second = 0);

  // Plays a file of the sounds folder by name ("loop1.wav").
  void play(std::string_view fileName, SoundMode mode);

  // A tone of `hz` hertz lasting `ticks` clock ticks; returns when it has sounded.
  void tone(int hz, int ticks = 1);
  // The beep: 900 Hz for one tick.
  void beep();

  // The file `fileName` of the sounds folder, its name matched without regard to case (the yard's
  // files may come from a system that ignores case); nothing when it is not there.
  std::optional<std::filesystem::path> find(std::string_view fileName) const;

 private:
  platform::SoundPlayer& m_player;
  bool m_enabled;
  std::filesystem::path m_folder;
};

}  // namespace vemba::app
