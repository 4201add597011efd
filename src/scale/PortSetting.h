#pragma once
// A scale port setting: the 23-character text of [Comm] Port#1..Port#4, for example
// "09600,E,7,1,002,005,005". Positions (1-based): 1-5 rate with leading zeros, 7 parity,
// 9 data bits, 11 stop bits, 13-15 the start character of a frame as a decimal code, 17-19 the
// head length (characters before the weight field, the start character included), 21-23 the
// weight length (the weight field ends the frame). Positions 2-11 are the line settings handed
// to the port, so only four digits of the rate reach it: "19200,N,8,1" runs at 9200.

#include <string>
#include <string_view>

#include "base/Status.h"
#include "platform/SerialPort.h"

namespace vemba::scale {

struct PortSetting {
  std::string lineText;         // positions 2-11, "9600,E,7,1"
  platform::LineSettings line;  // lineText understood
  int startChar = 2;            // 0-255
  int headLength = 5;           // at least 1
  int weightLength = 5;         // at least 1

  int frameLength() const { return headLength + weightLength; }
};

// Reads the setting. Fails with Invalid, saying which part is wrong, when the text is shorter
// than 23 characters, the line settings are not understood, a number is not digits, the start
// character is above 255, or the head or weight length is 0 (a frame of nothing would "read" a
// weight with no scale at all).
Result<PortSetting> parsePortSetting(std::string_view text);

}  // namespace vemba::scale
