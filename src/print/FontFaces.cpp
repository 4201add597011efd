#include <array>
#include <cmath>
#include <utility>

#include "base/Cp874.h"
#include "print/FontStyle.h"

namespace vemba::print {
namespace {

// Windows faces the yards configure, and the TLWG face of the same character: the loopy serif
// faces go to Kinnari/Norasi, the plain sans faces to Garuda/Loma, the round display faces to
// Sawasdee/Umpush, the fixed-pitch ones to Tlwg Typo.
constexpr std::array<std::pair<std::string_view, std::string_view>, 30> kFaces{{
    {"MS Sans Serif", "Loma"},
    {"Microsoft Sans Serif", "Loma"},
    {"MS Shell Dlg", "Loma"},
    {"Tahoma", "Loma"},
    {"System", "Loma"},
    {"Arial", "Garuda"},
    {"Helvetica", "Garuda"},
    {"Times New Roman", "Norasi"},
    {"Courier New", "Tlwg Typo"},
    {"Courier", "Tlwg Typo"},
    {"Terminal", "Tlwg Typo"},
    {"AngsanaUPC", "Norasi"},
    {"Angsana New", "Norasi"},
    {"BrowalliaUPC", "Garuda"},
    {"Browallia New", "Garuda"},
    {"CordiaUPC", "Umpush"},
    {"Cordia New", "Umpush"},
    {"DilleniaUPC", "Norasi"},
    {"EucrosiaUPC", "Kinnari"},
    {"FreesiaUPC", "Garuda"},
    {"IrisUPC", "Loma"},
    {"JasmineUPC", "Kinnari"},
    {"KodchiangUPC", "Laksaman"},
    {"LilyUPC", "Sawasdee"},
    {"Thonburi", "Loma"},
    {"Thai Sans", "Garuda"},
    {"DB ThaiText", "Kinnari"},
    {"TH Sarabun New", "Laksaman"},
    {"TH SarabunPSK", "Laksaman"},
    {"Sarabun", "Laksaman"},
}};

}  // namespace

int fontDots(int units, int dpi) {
  return static_cast<int>(std::lround(static_cast<double>(units) * dpi / kFontUnitsPerInch));
}

FontStyle inDots(const FontStyle& font, int dpi) {
  FontStyle out = font;
  out.width = fontDots(font.width, dpi);
  out.height = fontDots(font.height, dpi);
  return out;
}

std::string installedFace(std::string_view face) {
  const std::string_view trimmed = text::trimView(face);
  if (trimmed.empty()) return std::string(kFallbackFace);
  for (const auto& [windows, tlwg] : kFaces) {
    if (text::equalsIgnoreCase(trimmed, windows)) return std::string(tlwg);
  }
  return std::string(trimmed);
}

}  // namespace vemba::print
