#pragma once
// The sound seam: the machine's wave player and tone generator. The program's sounds (cues,
// spoken weights, tones) all go through one SoundPlayer, so tests see what would have been heard
// and a machine without a sound card stays silent instead of failing.

#include <filesystem>
#include <string>
#include <vector>

namespace vemba::platform {

// How long a call that plays a wave file keeps the caller.
enum class SoundWait {
  Background,  // returns at once; the next wave file played cuts this one off
  ToEnd,       // returns when the file has been heard to its end
};

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;

  // Plays a wave file (the platform's SNDPLAYSOUND). Never fails and never hangs: a file that
  // cannot be read or played, or a machine without a sound device, gives silence. With ToEnd the
  // wait is bounded by the file's length plus a small margin, whatever the device does.
  virtual void playFile(const std::filesystem::path& file, SoundWait wait) = 0;

  // Sounds a tone of `hz` hertz for `milliseconds` and returns when it has sounded (a series of
  // tones is heard one after another). Silent, and returns at once, without a sound device.
  virtual void playTone(int hz, int milliseconds) = 0;

  // Lets the window system handle what is pending (redraws) before the caller blocks on a long
  // sound. Does nothing where there is no window system.
  virtual void processEvents() {}
};

// A player that plays nothing: for programs and tests that need no sound.
class SilentSoundPlayer final : public SoundPlayer {
 public:
  void playFile(const std::filesystem::path&, SoundWait) override {}
  void playTone(int, int) override {}
};

// What a RecordingSoundPlayer was asked to play.
struct SoundRequest {
  enum class Kind { File, Tone };
  Kind kind = Kind::File;
  std::filesystem::path file;               // Kind::File
  SoundWait wait = SoundWait::Background;   // Kind::File
  int hz = 0;                               // Kind::Tone
  int milliseconds = 0;                     // Kind::Tone

  bool operator==(const SoundRequest&) const = default;
};

// The test player: records every file and tone asked for, in order, and plays nothing.
class RecordingSoundPlayer final : public SoundPlayer {
 public:
  void playFile(const std::filesystem::path& file, SoundWait wait) override;
  void playTone(int hz, int milliseconds) override;
  void processEvents() override { ++m_eventRounds; }

  const std::vector<SoundRequest>& requests() const { return m_requests; }
  // The file names (without folder) of the files asked for, in order.
  std::vector<std::string> fileNames() const;
  // How often processEvents() was called.
  int eventRounds() const { return m_eventRounds; }
  void clear() { m_requests.clear(); }

 private:
  std::vector<SoundRequest> m_requests;
  int m_eventRounds = 0;
};

}  // namespace vemba::platform
