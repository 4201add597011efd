/*
 * Plays cue files, spoken weights, tones and the beep through the platform player, gated by one
 * switch that is read once at construction. play() and tone() check the switch themselves. NSOUND
 * checks it before pumping events, so a silenced object neither redraws nor plays. Files go
 * through find(), which tries the exact name before a case-blind scan of the folder.
 */
#include "app/Sounds.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/Cp874.h"
#include "app/SoundWords.h"

namespace vemba::app {
namespace {

platform::SoundWait toWait(SoundMode mode) {
  return mode == SoundMode::ToEnd ? platform::SoundWait::ToEnd
                                  : platform::SoundWait::Background;
}

}  // namespace

// Only "Y" after trimming turns sound on; "y" or "Yes" leave it off.
Sounds::Sounds(platform::SoundPlayer& player, std::string_view soundSwitch,
               std::filesystem::path folder)
    : m_player(player),
      m_enabled(text::trimView(soundSwitch) == "Y"),
      m_folder(std::move(folder)) {}

bool Sounds::TSOUND(int number, SoundMode mode, std::string_view prefix) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", number);
  play(std::string(prefix) + digits + ".wav", mode);
  return true;
}

void Sounds::NSOUND(double weight, int second) {
  if (!m_enabled) return;
  m_player.processEvents();
  for (const int number : spokenWeight(weight, second)) {
    // Each word is played ToEnd, so it finishes before the next one starts.
    play(numberFileName(number), SoundMode::ToEnd);
  }
}

void Sounds::play(std::string_view fileName, SoundMode mode) {
  if (!m_enabled) return;
  if (const auto file = find(fileName)) m_player.playFile(*file, toWait(mode));
}

void Sounds::tone(int hz, int ticks) {
  if (!m_enabled) return;
  // One tick is 1000 / 18.2 ≈ 54.95 ms, so the beep lasts 55 ms.
  m_player.playTone(hz, static_cast<int>(std::lround(ticks * kTickMs)));
}

void Sounds::beep() { tone(900, 1); }

std::optional<std::filesystem::path> Sounds::find(std::string_view fileName) const {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exact = m_folder / fileName;
  if (fs::is_regular_file(exact, ec)) return exact;
  // Because error codes are used, a missing or unreadable folder ends the loop without throwing. A
  // directory whose name matches is skipped.
  for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (text::equalsIgnoreCase(it->path().filename().string(), fileName) &&
        it->is_regular_file(ec)) {
      return it->path();
    }
  }
  return std::nullopt;
}

}  // namespace vemba::app
