#pragma once
// Colours as screens, settings and print jobs give them: 24-bit numbers with red in the low
// byte, so 255 is red, 65280 green, 16711680 blue and 16777215 white.

#include <cstdint>

namespace vemba {

using Rgb = std::uint32_t;

constexpr Rgb rgb(int red, int green, int blue) {
  return static_cast<Rgb>(red & 0xFF) | static_cast<Rgb>(green & 0xFF) << 8 |
         static_cast<Rgb>(blue & 0xFF) << 16;
}
constexpr int redOf(Rgb c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }

namespace colors {
constexpr Rgb black = 0;
constexpr Rgb red = 255;
constexpr Rgb green = 65280;
constexpr Rgb yellow = 65535;
constexpr Rgb blue = 16711680;
constexpr Rgb white = 16777215;
constexpr Rgb lightGrey = rgb(192, 192, 192);
}  // namespace colors

}  // namespace vemba
