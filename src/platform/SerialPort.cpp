/*
 * Reads and writes the text form of serial line settings. parseLineSettings drops an optional
 * "COMn:" prefix and splits the rest at commas into exactly four parts. It checks each part in
 * turn and returns at the first that fails. formatLineSettings writes the same four fields without
 * a port name, so its output parses back to equal settings.
 */
#include "platform/SerialPort.h"

#include <cctype>
#include <vector>

namespace vemba::platform {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

Status invalid(std::string_view text, std::string_view what) {
  return Status::error(StatusCode::Invalid,
                       "serial line setting \"" + std::string(text) + "\": " + std::string(what));
}

}  // namespace

Result<LineSettings> parseLineSettings(std::string_view text) {
  std::string_view rest = trimmed(text);
  // An optional port name in front: "COM2:".
  if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
    const std::string_view name = trimmed(rest.substr(0, colon));
    if (name.size() < 4 || (name[0] != 'C' && name[0] != 'c') ||
        (name[1] != 'O' && name[1] != 'o') || (name[2] != 'M' && name[2] != 'm') ||
        !allDigits(name.substr(3))) {
      return invalid(text, "the port name is not COM and a number");
    }
    rest = rest.substr(colon + 1);
  }

  std::vector<std::string_view> parts;
  // Every comma adds a part, so "9600,N,8" gives three parts and "9600,N,8,1," gives five with an
  // empty last one; both are rejected below.
  while (true) {
    const auto comma = rest.find(',');
    parts.push_back(trimmed(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  if (parts.size() != 4) return invalid(text, "expected rate, parity, data bits, stop bits");

  LineSettings s;
  // At most seven digits keeps the value below 10,000,000, so stoi cannot overflow. "0" passes the
  // digit test and is rejected next.
  if (!allDigits(parts[0]) || parts[0].size() > 7) return invalid(text, "the rate is not a number");
  s.baudRate = std::stoi(std::string(parts[0]));
  if (s.baudRate <= 0) return invalid(text, "the rate is 0");

  if (parts[1].size() != 1) return invalid(text, "the parity is not one letter");
  switch (std::toupper(static_cast<unsigned char>(parts[1][0]))) {
    case 'N':
      s.parity = Parity::None;
      break;
    case 'E':
      s.parity = Parity::Even;
      break;
    case 'O':
      s.parity = Parity::Odd;
      break;
    case 'M':
      s.parity = Parity::Mark;
      break;
    case 'S':
      s.parity = Parity::Space;
      break;
    default:
      return invalid(text, "the parity is not N, E, O, M or S");
  }

  // Exactly one character from '5' to '8' is accepted; "08" and "9" both fail.
  if (parts[2].size() != 1 || parts[2][0] < '5' || parts[2][0] > '8') {
    return invalid(text, "the data bits are not 5 to 8");
  }
  s.dataBits = parts[2][0] - '0';

  // Compared exactly after trimming, so "1.0" or "2.0" is rejected.
  if (parts[3] == "1") {
    s.stopBits = StopBits::One;
  } else if (parts[3] == "1.5") {
    s.stopBits = StopBits::OneAndHalf;
  } else if (parts[3] == "2") {
    s.stopBits = StopBits::Two;
  } else {
    return invalid(text, "the stop bits are not 1, 1.5 or 2");
  }
  return s;
}

std::string formatLineSettings(const LineSettings& settings) {
  // Indexed by the enum's value, so this order must follow Parity's order: None, Even, Odd, Mark,
  // Space.
  static constexpr char kParity[] = {'N', 'E', 'O', 'M', 'S'};
  std::string out = std::to_string(settings.baudRate);
  out += ',';
  out += kParity[static_cast<int>(settings.parity)];
  out += ',';
  out += std::to_string(settings.dataBits);
  out += ',';
  switch (settings.stopBits) {
    case StopBits::One:
      out += '1';
      break;
    case StopBits::OneAndHalf:
      out += "1.5";
      break;
    case StopBits::Two:
      out += '2';
      break;
  }
  return out;
}

}  // namespace vemba::platform
