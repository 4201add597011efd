#pragma once
// The settings the scale reading uses, as the configuration gives them ([Comm] and the device
// of each port). The caller fills it from the program-wide settings.

#include <array>
#include <string>

namespace vemba::scale {

struct ScaleSettings {
  // [Comm] Port#1..Port#4: the 23-character port settings (layout in PortSetting.h).
  std::string CCPORT1 = "09600,E,7,1,002,005,005";
  std::string CCPORT2 = "09600,E,7,1,002,005,005";
  std::string CCPORT3 = "09600,E,7,1,002,005,005";
  std::string CCPORT4 = "09600,E,7,1,002,005,005";
  std::string CCPORT = "1";   // [Comm] Default: the scale port in use, "1".."4"
  std::string CWREAD = "1";   // [Comm] W.Read: "2" = the operator accepts with the button
  std::string CMINUS = "0";   // [Comm] Minus: "1" = the frame carries a sign bit
  int CSTABLE = 3;            // [Comm] Stable: equal readings that make a weight stable (>= 2)
  int NINTERV = 300;          // [Comm] Timer: poll interval in milliseconds
  int CTLDST = 3;             // [Comm] StatBit: frame position of the sign's status character
  std::string CZEROW = "0";   // [Comm] Zero: "1" = a stable zero must be seen first
  std::string CWZEROA = "0";  // [Comm] ZeroA: "1" = a zero weight may be accepted
  // [Device] COM1..COM4: the device of each scale port.
  std::array<std::string, 4> devices{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

  // CCPORT1..CCPORT4 by number. REQUIRES: 1 <= number <= 4.
  const std::string& portSetting(int number) const {
    switch (number) {
      case 1:
        return CCPORT1;
      case 2:
        return CCPORT2;
      case 3:
        return CCPORT3;
      default:
        return CCPORT4;
    }
  }
};

}  // namespace vemba::scale
