/*
 * Turns RIFF/WAVE bytes into a Wave of whole raw frames, and synthesises tones in the same form.
 * parseWave walks the chunks, takes the format and the data, and reduces the samples to unsigned
 * 8-bit, 16-bit, 32-bit integer or 32-bit float. 24-bit samples are widened to 32-bit integer, and
 * compressed or unknown formats are refused. readWave loads a file and passes its bytes to
 * parseWave. makeTone builds a 16-bit mono sine.
 */
#include "platform/SoundWave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>

namespace vemba::platform {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Little-endian reads; the caller must ensure four (or, for le16, two) bytes exist at `at`.
std::uint32_t le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

struct FormatChunk {
  std::uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};

Status invalid(std::string what) {
  return Status::error(StatusCode::Invalid, "wave file: " + std::move(what));
}

Result<FormatChunk> readFormat(std::string_view chunk) {
  if (chunk.size() < 16) return invalid("format chunk too short");
  FormatChunk f;
  f.tag = le16(chunk, 0);
  f.channels = le16(chunk, 2);
  // Capped so the cast to int cannot overflow. The cap lies above the range parseWave accepts, so
  // a capped rate is still rejected there.
  f.sampleRate = static_cast<int>(std::min<std::uint32_t>(le32(chunk, 4), 1'000'000));
  f.bits = le16(chunk, 14);
  if (f.tag == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID.
    if (chunk.size() < 26) return invalid("extensible format chunk too short");
    // In the extensible form the real tag sits at offset 24. That is where the sub-format starts,
    // after the 16 basic bytes, the extension size, the valid bits and the channel mask.
    f.tag = le16(chunk, 24);
  }
  return f;
}

// 24-bit samples widened to 32 bits (the low byte zero), which every device takes.
std::string widen24(std::string_view data) {
  std::string out;
  out.reserve(data.size() / 3 * 4);
  // Each 3-byte little-endian sample gets a zero low byte in front: 01 02 03 becomes 00 01 02 03,
  // which is the value shifted left by 8. A trailing partial sample is dropped.
  for (std::size_t i = 0; i + 3 <= data.size(); i += 3) {
    out.push_back('\0');
    out.append(data.substr(i, 3));
  }
  return out;
}

}  // namespace

int Wave::bytesPerSample() const {
  switch (sample) {
    case Sample::UInt8: return 1;
    case Sample::Int16: return 2;
    case Sample::Int32:
    case Sample::Float32: return 4;
  }
  // Reached only for a value outside the listed enumerators.
  return 2;
}

long long Wave::frames() const {
  const int frame = bytesPerFrame();
  // Partial frames at the end are not counted, and a frame size of 0 gives 0 instead of a division
  // by zero.
  return frame > 0 ? static_cast<long long>(data.size()) / frame : 0;
}

std::chrono::milliseconds Wave::duration() const {
  if (sampleRate <= 0) return std::chrono::milliseconds(0);
  // Truncated to whole milliseconds: 22050 frames at 44100 Hz give 500 ms.
  return std::chrono::milliseconds(frames() * 1000 / sampleRate);
}

Result<Wave> parseWave(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return invalid("not a RIFF/WAVE file");
  }
  std::optional<FormatChunk> format;
  std::optional<std::string_view> samples;
  // The RIFF length is not trusted (writers that were cut off leave it wrong): the chunks are
  // walked to the end of the bytes there are.
  std::size_t at = 12;
  // The loop needs a whole 8-byte chunk header; any bytes after the last one are ignored. A later
  // chunk with the same id replaces an earlier one.
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = le32(bytes, at + 4);
    const std::size_t body = at + 8;
    // A chunk that claims more than remains is read as far as the bytes go.
    const std::size_t available = std::min(size, bytes.size() - body);
    if (id == "fmt ") {
      auto f = readFormat(bytes.substr(body, available));
      if (!f) return f.status();
      format = *f;
    } else if (id == "data") {
      samples = bytes.substr(body, available);
    }
    // The pad byte keeps the next header on an even offset: a 9-byte chunk at 12 puts the next
    // header at 12 + 8 + 9 + 1 = 30.
    if (size > bytes.size() - body) break;  // the last chunk, cut off
    at = body + size + (size & 1);          // chunks are padded to an even length
  }
  if (!format) return invalid("no format chunk");
  if (!samples) return invalid("no data chunk");

  Wave wave;
  wave.sampleRate = format->sampleRate;
  wave.channels = format->channels;
  if (wave.channels < 1 || wave.channels > 8) return invalid("bad channel count");
  if (wave.sampleRate < 1000 || wave.sampleRate > 384000) return invalid("bad sample rate");

  std::string data(*samples);
  if (format->tag == kFormatPcm) {
    switch (format->bits) {
      case 8: wave.sample = Wave::Sample::UInt8; break;
      case 16: wave.sample = Wave::Sample::Int16; break;
      case 24:
        // Cut to whole frames before widening so no frame is split. A 24-bit stereo frame is 6
        // bytes, so 14 bytes become 12, and then 16 after widening.
        data.resize(data.size() / (3 * wave.channels) * (3 * wave.channels));
        data = widen24(data);
        wave.sample = Wave::Sample::Int32;
        break;
      case 32: wave.sample = Wave::Sample::Int32; break;
      default:
        return Status::error(StatusCode::Unsupported, "wave file: unsupported sample size");
    }
  } else if (format->tag == kFormatFloat && format->bits == 32) {
    wave.sample = Wave::Sample::Float32;
  } else {
    return Status::error(StatusCode::Unsupported, "wave file: compressed or unknown format");
  }
  // Every kind ends cut to whole frames: 10 bytes of 16-bit stereo (4-byte frames) keep 8.
  data.resize(data.size() / wave.bytesPerFrame() * wave.bytesPerFrame());
  wave.data = std::move(data);
  return wave;
}

Result<Wave> readWave(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing path or a folder gives NotFound before anything is read.
  if (!std::filesystem::is_regular_file(file, ec)) {
    return Status::error(StatusCode::NotFound, "wave file not found: " + file.string());
  }
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // bad() reports a read that failed; reaching the end of the file alone does not count.
  if (in.bad()) return Status::error(StatusCode::IoError, "cannot read " + file.string());
  return parseWave(bytes);
}

Wave makeTone(int hz, int milliseconds, int sampleRate) {
  Wave wave;
  wave.sampleRate = sampleRate;
  wave.channels = 1;
  wave.sample = Wave::Sample::Int16;
  // Bad arguments give a wave with its rate and format set but no data.
  if (hz <= 0 || milliseconds <= 0 || sampleRate <= 0) return wave;
  // Example: a 8000 Hz rate for 100 ms gives 800 frames and a fade of min(40, 400) = 40 frames.
  const long long frames = static_cast<long long>(sampleRate) * milliseconds / 1000;
  const long long fade = std::min<long long>(sampleRate * 5 / 1000, frames / 2);
  wave.data.reserve(static_cast<std::size_t>(frames) * 2);
  for (long long i = 0; i < frames; ++i) {
    double gain = 1.0;
    // The gain ramps linearly up from 0 over the first fade frames and back down to 0 over the
    // last ones, so the tone starts and ends without a jump. Capping fade at frames/2 keeps the
    // two ramps from overlapping.
    if (fade > 0 && i < fade) gain = static_cast<double>(i) / fade;
    if (fade > 0 && frames - 1 - i < fade) gain = static_cast<double>(frames - 1 - i) / fade;
    const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / sampleRate;
    // A peak of 12000 stays well inside the 16-bit range; each sample is stored low byte first.
    const auto value = static_cast<std::int16_t>(std::lround(12000.0 * gain * std::sin(phase)));
    const auto bits = static_cast<std::uint16_t>(value);
    wave.data.push_back(static_cast<char>(bits & 0xFF));
    wave.data.push_back(static_cast<char>(bits >> 8));
  }
  return wave;
}

}  // namespace vemba::platform
