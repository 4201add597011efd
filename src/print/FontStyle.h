#pragma once
// Fonts and pens as the configuration and the screens describe them, in the logical-font
// convention: a face name, an average character width (0 = the face's own) and a height that is
// the height of the character cell when positive and the height of the characters themselves
// when negative (0 = the default size). Screen fonts count in screen pixels. Printed fonts count
// in font units of 1/96 inch (a pixel of the screen the layouts were drawn on), whatever the
// printer's resolution, so a font prints the same size on every printer, the preview and PDF.

#include <string>
#include <string_view>

#include "base/Color.h"

namespace vemba::print {

struct FontStyle {
  std::string face;  // CP874, as configured ("AngsanaUPC", "MS Sans Serif" …)
  int width = 0;
  int height = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;

  bool operator==(const FontStyle&) const = default;
};

struct PenSpec {
  int width = 1;  // in dots of the device drawn on
  Rgb color = colors::black;

  bool operator==(const PenSpec&) const = default;
};

// Printed font sizes: units per inch, and a font's size in units as dots of a device of `dpi`.
inline constexpr int kFontUnitsPerInch = 96;
int fontDots(int units, int dpi);

// The font with its width and height turned from font units into dots of a device of `dpi`.
FontStyle inDots(const FontStyle& font, int dpi);

// The installed face that stands in for a configured one. The Windows Thai faces (EucrosiaUPC,
// AngsanaUPC, MS Sans Serif …) map to the TLWG faces of this system so that Thai always renders;
// a face that is not in the table comes back unchanged (empty: the default face, "Loma").
std::string installedFace(std::string_view face);

// The face used when a configured face is neither mapped nor installed.
inline constexpr std::string_view kFallbackFace = "Loma";

}  // namespace vemba::print
