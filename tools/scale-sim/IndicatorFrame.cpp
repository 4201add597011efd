/*
 * Builds the byte frames the simulated scale indicator sends. buildFrame turns a Reading into a
 * frame of the chosen format: digits supplies the zero-padded magnitude of weight and tare, and
 * status supplies the status byte that carries sign and motion. parseFormat maps the command-line
 * names to formats. portSettingFor builds the matching port setting text from a line setting.
 */
#include "IndicatorFrame.h"

#include <cstdio>
#include <cstdlib>

namespace vemba::scalesim {
namespace {

// The sign is dropped, because it travels in the status byte, and the result is left-padded with
// zeros. For example, digits(-42, 5) gives "00042". A value wider than `width` is returned whole,
// not cut.
std::string digits(long long value, int width) {
  std::string text = std::to_string(std::llabs(value));
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

char status(const Reading& r) {
  // Example: a weight of -5 in motion gives 0x30 | 0x02 | 0x08 = 0x3A.
  return static_cast<char>(0x30 | (r.weight < 0 ? 0x02 : 0) | (r.motion ? 0x08 : 0));
}

}  // namespace

long long maxWeight(FrameFormat format) { return format == FrameFormat::Short ? 99999 : 999999; }

std::string buildFrame(FrameFormat format, const Reading& reading) {
  const int width = format == FrameFormat::Short ? 5 : 6;
  std::string field = digits(reading.weight, width);
  // A damaged reading overwrites the middle digit: index 2 of 5 in the short format, index 3 of 6
  // in the continuous one.
  if (reading.damaged) field[static_cast<std::size_t>(width / 2)] = '\x01';
  std::string frame(1, '\x02');
  if (format == FrameFormat::Short) {
    frame += '!';
    frame += status(reading);
    // The short frame is 1 + 1 + 1 + 2 + 5 = 10 characters.
    frame += "  ";
    frame += field;
  } else {
    frame += '!';
    frame += status(reading);
    frame += ' ';
    frame += field;
    frame += digits(reading.tare, 6);
    // The continuous frame is 1 + 1 + 1 + 1 + 6 + 6 + 1 = 17 characters.
    frame += '\r';
  }
  return frame;
}

std::optional<FrameFormat> parseFormat(std::string_view name) {
  if (name == "short") return FrameFormat::Short;
  if (name == "continuous") return FrameFormat::Continuous;
  return std::nullopt;
}

std::string portSettingFor(FrameFormat format, std::string_view line) {
  // The rate with five digits, then the rest of the line setting as given.
  const auto comma = line.find(',');
  // With no comma, substr(0, npos) takes the whole line as the rate, and the tail appended below
  // is empty.
  std::string rate(line.substr(0, comma));
  // For example, "9600" becomes "09600". A rate of five or more digits is left as it is.
  if (rate.size() < 5) rate.insert(0, 5 - rate.size(), '0');
  std::string setting =
      rate + std::string(line.substr(comma == std::string_view::npos ? line.size() : comma));
  setting += format == FrameFormat::Short ? ",002,005,005" : ",002,004,006";
  return setting;
}

}  // namespace vemba::scalesim
