#pragma once
// The real wave player and tone generator: Qt Multimedia's QAudioSink on the default output
// device. Wave files are read by our own reader (SoundWave.h) and handed to the device as they
// are, so the player knows each sound's length and can bound every wait by it.
//
// REQUIRES: a QCoreApplication (or QApplication) exists while sounds are played; without one the
// player is silent. Waiting for a sound runs a local event loop that leaves user input queued.

#include <map>
#include <memory>
#include <string>

#include "platform/Sound.h"

class QAudioSink;

namespace vemba::platform {

struct Wave;

class QtSoundPlayer final : public SoundPlayer {
 public:
  QtSoundPlayer();
  ~QtSoundPlayer() override;
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  // Every wave file played cuts off the one still playing in the background. ToEnd waits at most
  // the file's length plus half a second.
  void playFile(const std::filesystem::path& file, SoundWait wait) override;
  // Tones play beside a background wave file without cutting it off.
  void playTone(int hz, int milliseconds) override;
  void processEvents() override;

  // True when the machine has a sound output device now (for the speaker check).
  static bool hasOutputDevice();

 private:
  struct Playback;
  // Wave files and tones have sinks of their own, so a tone leaves a cue playing.
  enum class Use { File, Tone };

  QAudioSink* sinkFor(const Wave& wave, Use use);
  std::unique_ptr<Playback> start(const Wave& wave, Use use);
  static void waitToEnd(Playback& playback);

  std::map<std::string, std::unique_ptr<QAudioSink>> m_sinks;  // by device, format and use
  std::unique_ptr<Playback> m_background;                      // after the sinks: goes first
};

}  // namespace vemba::platform
