#pragma once
// Wave sound in memory: reading the RIFF/WAVE files of the sounds folder, and making tones.
// The sound players hand these samples to the device as they are.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/Status.h"

namespace vemba::platform {

struct Wave {
  // The form of one sample as the device takes it (little-endian).
  enum class Sample { UInt8, Int16, Int32, Float32 };

  int sampleRate = 0;
  int channels = 0;
  Sample sample = Sample::Int16;
  std::string data;  // whole frames, channels interleaved

  int bytesPerSample() const;
  int bytesPerFrame() const { return bytesPerSample() * channels; }
  long long frames() const;
  // How long the samples last when played at their rate.
  std::chrono::milliseconds duration() const;
};

// Reads a RIFF/WAVE image: uncompressed PCM of 8, 16, 24 or 32 bits, or 32-bit float, any number
// of channels up to 8, chunks in any order. 24-bit samples come back widened to Int32. A data
// chunk that claims more bytes than the file holds (a cut-off copy) gives the whole frames there
// are. Errors: Invalid when the bytes are not a wave file or break its layout, Unsupported for a
// compressed or otherwise unplayable form.
Result<Wave> parseWave(std::string_view bytes);

// parseWave of a file's content; NotFound or IoError when the file cannot be read.
Result<Wave> readWave(const std::filesystem::path& file);

// A sine tone of `hz` hertz lasting `milliseconds`, 16-bit mono at `sampleRate`, faded in and out
// over a few milliseconds so that it starts and stops without a click. Empty when either
// figure is not above 0.
Wave makeTone(int hz, int milliseconds, int sampleRate = 44100);

}  // namespace vemba::platform
