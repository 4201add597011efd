#pragma once
// What a printed PDF says: its text through pdftotext, and Thai text reduced to what survives
// the round trip, for comparing.

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "base/Cp874.h"

namespace vemba::testing {

// The PDF's text, laid out as on the page.
inline std::string pdfText(const std::filesystem::path& pdf) {
  const std::string command = "pdftotext -layout '" + pdf.string() + "' - 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  std::string out;
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe.get())) out.append(buf.data(), n);
  return out;
}

// Thai text as pdftotext gives it back: the marks above and below the letters are drawn with
// glyphs of their own, which it may leave out, and the vowel "ำ" comes back in two parts. So
// texts are compared by their consonants and vowels on the line alone, without blanks.
inline std::string letters(const std::string& utf8) {
  std::u32string in;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    in += cp;
    i += static_cast<std::size_t>(n);
  }
  std::string out;
  for (char32_t cp : in) {
    if (cp == U' ' || cp == U'\n' || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
        (cp >= 0x0E47 && cp <= 0x0E4E)) {
      continue;
    }
    if (cp == 0x0E33) cp = 0x0E32;
    if (const auto b = text::encodeChar(cp)) out += static_cast<char>(*b);
  }
  return out;
}

}  // namespace vemba::testing
