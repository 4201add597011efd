/*
 * Converts between CP874 single-byte text and UTF-8, and offers space trimming, padding and ASCII
 * case helpers over CP874 strings. decodeByte and encodeChar are the per-character pair: toUtf8
 * decodes every byte and writes it with appendUtf8, while fromUtf8 walks sequences with
 * nextCodePoint and encodes each, giving up on the whole string at the first malformed sequence or
 * character with no byte. Bytes the table leaves undefined decode to 0xF700 plus the byte and
 * encode back, so toUtf8 followed by fromUtf8 returns any byte string unchanged. th wraps fromUtf8
 * for literals and aborts when it fails.
 */
#include "base/Cp874.h"

#include <array>
#include <cstdlib>
#include <cstdio>

namespace vemba::text {
namespace {

// Code points of bytes 0x80-0xFF; 0 marks a byte that CP874 leaves undefined.
constexpr std::array<char32_t, 128> kHigh = [] {
  std::array<char32_t, 128> t{};
  t[0x80 - 0x80] = 0x20AC;  // euro sign
  t[0x85 - 0x80] = 0x2026;  // ellipsis
  t[0x91 - 0x80] = 0x2018;
  t[0x92 - 0x80] = 0x2019;
  t[0x93 - 0x80] = 0x201C;
  t[0x94 - 0x80] = 0x201D;
  t[0x95 - 0x80] = 0x2022;
  t[0x96 - 0x80] = 0x2013;
  t[0x97 - 0x80] = 0x2014;
  t[0xA0 - 0x80] = 0x00A0;
  // Two runs map bytes onto consecutive code points, 0xA1 to 0xDA from 0x0E01 and 0xDF to 0xFB
  // from 0x0E3F, so 0xA2 decodes to 0x0E02.
  for (int b = 0xA1; b <= 0xDA; ++b) t[b - 0x80] = 0x0E01 + (b - 0xA1);
  for (int b = 0xDF; b <= 0xFB; ++b) t[b - 0x80] = 0x0E3F + (b - 0xDF);
  return t;
}();

constexpr char32_t kPrivateBase = 0xF700;

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Reads one UTF-8 sequence at `i`; returns false on a malformed one.
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& c) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (b0 < 0x80) {
    c = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    c = b0 & 0x1F;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    c = b0 & 0x0F;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    c = b0 & 0x07;
    extra = 3;
  } else {
    return false;
  }
  // A lead byte needing more bytes than remain fails here, before any read past the end.
  if (i + extra >= s.size() && extra > 0) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    // Each continuation byte must have the form 10xxxxxx; its low six bits are shifted into the
    // code point.
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return true;
}

}  // namespace

char32_t decodeByte(unsigned char byte) {
  if (byte < 0x80) return byte;
  const char32_t c = kHigh[byte - 0x80];
  // Byte 0xDB has no table entry and decodes to 0xF7DB.
  return c != 0 ? c : kPrivateBase + byte;
}

std::optional<unsigned char> encodeChar(char32_t code) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  // These ranges invert the table's runs: 0x0E02 gives 0xA1 + 1 = 0xA2.
  if (code >= 0x0E01 && code <= 0x0E3A) return static_cast<unsigned char>(0xA1 + (code - 0x0E01));
  if (code >= 0x0E3F && code <= 0x0E5B) return static_cast<unsigned char>(0xDF + (code - 0x0E3F));
  // A private code point maps back only for a byte the table leaves undefined, so 0xF7DB gives
  // 0xDB.
  if (code >= kPrivateBase + 0x80 && code <= kPrivateBase + 0xFF &&
      kHigh[code - kPrivateBase - 0x80] == 0) {
    return static_cast<unsigned char>(code - kPrivateBase);
  }
  // The single mappings between 0x80 and 0xA0 are found by searching the table.
  for (int b = 0x80; b <= 0xA0; ++b) {
    if (kHigh[b - 0x80] == code) return static_cast<unsigned char>(b);
  }
  return std::nullopt;
}

std::string toUtf8(std::string_view cp874) {
  std::string out;
  // Every decoded code point is below 0x10000, so each byte needs at most three UTF-8 bytes.
  out.reserve(cp874.size() * 3);
  for (char ch : cp874) appendUtf8(out, decodeByte(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<std::string> fromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    if (!nextCodePoint(utf8, i, c)) return std::nullopt;
    const auto b = encodeChar(c);
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

std::string th(std::string_view utf8Literal) {
  auto r = fromUtf8(utf8Literal);
  // An unrepresentable literal ends the program with its text on stderr rather than returning.
  if (!r) {
    std::fprintf(stderr, "text literal not representable in CP874: %.*s\n",
                 static_cast<int>(utf8Literal.size()), utf8Literal.data());
    std::abort();
  }
  return *r;
}

std::string upper(std::string_view cp874) {
  std::string out(cp874);
  // Only ASCII letters change; bytes from 0x80 up stay as they are.
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string lower(std::string_view cp874) {
  std::string out(cp874);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trimView(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  // Only the space character is trimmed; an empty or all-space text gives an empty view.
  if (b == std::string_view::npos) return {};
  const auto e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::string trimLeft(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  return b == std::string_view::npos ? std::string() : std::string(text.substr(b));
}

std::string trimRight(std::string_view text) {
  const auto e = text.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e + 1));
}

std::string padRight(std::string_view text, std::size_t width) {
  // Truncates first, then pads on the right: ("abc", 5) gives "abc  " and ("abcdef", 3) gives
  // "abc".
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
  // A text at least width long keeps its first width bytes; ("7", 3) gives "  7".
  if (text.size() >= width) return std::string(text.substr(0, width));
  return std::string(width - text.size(), ' ') + std::string(text);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  // Lengths are compared first; only ASCII letters are folded, and other bytes must match exactly.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

}  // namespace vemba::text
