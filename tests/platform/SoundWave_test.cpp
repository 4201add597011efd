// Reading the wave files of a yard's sounds folder, and making tones.

#include "platform/SoundWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vemba::platform {
namespace {

// le16 keeps the low two bytes of v, low byte first, and le32 is two of these, low half first,
// matching the little-endian fields of a RIFF file.
std::string le16(int v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string le32(std::uint32_t v) {
  return le16(static_cast<int>(v & 0xFFFF)) + le16(static_cast<int>(v >> 16));
}

// A chunk is its four-letter id, the body size (without padding) and the body, plus one zero byte
// when the size is odd. For example "LIST" with "INFOa" takes 4 + 4 + 5 + 1 = 14 bytes.
std::string chunk(const std::string& id, const std::string& body) {
  std::string c = id + le32(static_cast<std::uint32_t>(body.size())) + body;
  if (body.size() % 2 == 1) c.push_back('\0');
  return c;
}

// The block align is channels * bits / 8 in whole bytes, and the byte rate is rate times that. For
// 16-bit stereo the align is 4, while for 12-bit mono integer division gives 1.
std::string fmt(int tag, int channels, int rate, int bits) {
  const int align = channels * bits / 8;
  return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * align) + le16(align) +
                           le16(bits));
}

std::string riff(const std::string& chunks) {
  // The RIFF size counts the "WAVE" tag (4 bytes) plus all chunks that follow it.
  return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

TEST(ParseWave, ReadsThePcmFormsOldAndNewRecordingsUse) {
  struct Case {
    const char* name;
    std::string bytes;
    Wave::Sample sample;
    int channels;
    int rate;
    std::size_t dataSize;
  };
  // A 5-byte chunk (padded to 6) and a LIST chunk stand before the format.
  const std::string extra = chunk("LIST", "INFOa") + chunk("junk", std::string(3, 'x'));
  // An extensible format chunk with a 22-byte extension: 16 valid bits, a channel mask, then a
  // sub-format led by tag 1 and 14 zero bytes. It must read as plain 16-bit PCM.
  const std::string extensible =
      chunk("fmt ", le16(0xFFFE) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16) +
                        le16(22) + le16(16) + le32(4) + le16(1) + std::string(14, '\0'));
  const Case cases[] = {
      {"8-bit mono", riff(fmt(1, 1, 11025, 8) + chunk("data", std::string(11025, '\x80'))),
       Wave::Sample::UInt8, 1, 11025, 11025},
      {"16-bit stereo after other chunks",
       riff(extra + fmt(1, 2, 22050, 16) + chunk("data", std::string(400, '\0'))),
       Wave::Sample::Int16, 2, 22050, 400},
      {"data before format", riff(chunk("data", std::string(8, '\0')) + fmt(1, 1, 8000, 16)),
       Wave::Sample::Int16, 1, 8000, 8},
      {"24-bit widened", riff(fmt(1, 1, 8000, 24) + chunk("data", "\x01\x02\x03\x04\x05\x06")),
       Wave::Sample::Int32, 1, 8000, 8},
      {"32-bit float", riff(fmt(3, 1, 48000, 32) + chunk("data", std::string(16, '\0'))),
       Wave::Sample::Float32, 1, 48000, 16},
      {"extensible PCM", riff(extensible + chunk("data", std::string(6, '\0'))),
       Wave::Sample::Int16, 1, 8000, 6},
  };
  for (const auto& c : cases) {
    auto wave = parseWave(c.bytes);
    ASSERT_TRUE(wave) << c.name << ": " << wave.status().message();
    EXPECT_EQ(wave->sample, c.sample) << c.name;
    EXPECT_EQ(wave->channels, c.channels) << c.name;
    EXPECT_EQ(wave->sampleRate, c.rate) << c.name;
    EXPECT_EQ(wave->data.size(), c.dataSize) << c.name;
  }
  auto widened = parseWave(cases[3].bytes);
  EXPECT_EQ(widened->data, std::string("\0\x01\x02\x03\0\x04\x05\x06", 8));
  // 11025 frames at 11025 per second last 1000 milliseconds.
  EXPECT_EQ(parseWave(cases[0].bytes)->duration().count(), 1000);
}

TEST(ParseWave, CutOffCopyGivesTheWholeFramesThere) {
  // The data chunk claims 1000 bytes of 16-bit stereo; 103 arrived.
  std::string bytes = riff(fmt(1, 2, 8000, 16)) + "data" + le32(1000) + std::string(103, '\x11');
  auto wave = parseWave(bytes);
  ASSERT_TRUE(wave) << wave.status().message();
  EXPECT_EQ(wave->data.size(), 100u);
}

TEST(ParseWave, RefusesWhatIsNotAPlayableWave) {
  struct Case {
    const char* name;
    std::string bytes;
    StatusCode code;
  };
  // Broken structure returns Invalid. A well-formed file in a form the parser does not play, tag 2
  // or 12-bit samples, returns Unsupported.
  const Case cases[] = {
      {"empty", "", StatusCode::Invalid},
      {"text", "hello, this is not a wave file", StatusCode::Invalid},
      {"no data", riff(fmt(1, 1, 8000, 16)), StatusCode::Invalid},
      {"no format", riff(chunk("data", "abcd")), StatusCode::Invalid},
      {"short format", riff(chunk("fmt ", "abc") + chunk("data", "abcd")), StatusCode::Invalid},
      {"no channels", riff(fmt(1, 0, 8000, 16) + chunk("data", "abcd")), StatusCode::Invalid},
      {"ADPCM", riff(fmt(2, 1, 8000, 4) + chunk("data", "abcd")), StatusCode::Unsupported},
      {"12-bit", riff(fmt(1, 1, 8000, 12) + chunk("data", "abcd")), StatusCode::Unsupported},
  };
  for (const auto& c : cases) {
    auto wave = parseWave(c.bytes);
    ASSERT_FALSE(wave) << c.name;
    EXPECT_EQ(wave.status().code(), c.code) << c.name;
  }
  EXPECT_EQ(readWave("/no/such/file.wav").status().code(), StatusCode::NotFound);
}

// Reads frame `frame` as one signed 16-bit little-endian sample, which fits only mono 16-bit data
// such as makeTone's.
int sampleAt(const Wave& wave, long long frame) {
  const auto lo = static_cast<unsigned char>(wave.data[frame * 2]);
  const auto hi = static_cast<unsigned char>(wave.data[frame * 2 + 1]);
  return static_cast<std::int16_t>(lo | hi << 8);
}

TEST(MakeTone, LastsItsLengthAndFadesAtBothEnds) {
  const Wave tone = makeTone(900, 55);
  // 44100 * 55 / 1000 = 2425 frames. 2425 frames at 44100 per second are about 54.99 ms, which
  // duration truncates to 54.
  EXPECT_EQ(tone.frames(), 44100 * 55 / 1000);
  EXPECT_EQ(tone.duration().count(), 54);  // whole milliseconds of 2425 frames
  int peak = 0;
  for (long long i = 0; i < tone.frames(); ++i) peak = std::max(peak, std::abs(sampleAt(tone, i)));
  EXPECT_GT(peak, 10000);
  // The second and the last frames stay near silence while the peak passes 10000, so the tone
  // fades in and out rather than starting at full amplitude.
  EXPECT_LT(std::abs(sampleAt(tone, 1)), 200);
  EXPECT_LT(std::abs(sampleAt(tone, tone.frames() - 1)), 200);
  // A zero length or a zero frequency gives no data at all.
  EXPECT_TRUE(makeTone(900, 0).data.empty());
  EXPECT_TRUE(makeTone(0, 55).data.empty());
}

}  // namespace
}  // namespace vemba::platform
