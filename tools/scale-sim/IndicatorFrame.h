#pragma once
// The frames a scale indicator sends, for the simulator.
//
// - Short: ten characters, STX, four head characters, five weight digits:
//   STX, "!", status, " ", " ", ddddd. The status character (third in the frame) has bits 4
//   and 5 set, bit 1 for a negative weight and bit 3 while the weight is in motion, so "0" is
//   steady and positive, "2" negative, "8" in motion.
// - Continuous: the common continuous output, seventeen characters: STX, status A ("!"),
//   status B (the status above: sign in bit 1, motion in bit 3), status C (" "), six weight
//   digits, six tare digits, CR.
// Digits are the weight's magnitude with leading zeros; the sign is only in the status bit.

#include <optional>
#include <string>
#include <string_view>

namespace vemba::scalesim {

enum class FrameFormat { Short, Continuous };

struct Reading {
  long long weight = 0;  // kilograms; negative below zero
  bool motion = false;   // the indicator sees the weight moving
  bool damaged = false;  // a control character replaces a digit of the weight field
  long long tare = 0;    // continuous format only
};

// The widest weight magnitude a format carries (99,999 or 999,999).
long long maxWeight(FrameFormat format);

// The frame of one reading. REQUIRES: |weight| and tare within maxWeight(format).
std::string buildFrame(FrameFormat format, const Reading& reading);

// "short" or "continuous".
std::optional<FrameFormat> parseFormat(std::string_view name);

// The port setting ([Comm] Port#n) that reads a format at a line setting such as "9600,E,7,1":
// "09600,E,7,1,002,005,005" or "09600,E,7,1,002,004,006".
std::string portSettingFor(FrameFormat format, std::string_view line);

}  // namespace vemba::scalesim
