#pragma once
// Windows code page 874 (TIS-620 plus the Windows additions), the one encoding of every text
// inside the program. Conversion to Unicode happens only at the edges: the Qt views and the
// terminal output of vembactl.

#include <optional>
#include <string>
#include <string_view>

namespace vemba::text {

// The Unicode code point of one CP874 byte. Bytes that CP874 leaves undefined map to the
// private-use code point U+F700 + byte, so that every byte survives a round trip unchanged.
char32_t decodeByte(unsigned char byte);

// The CP874 byte of a code point, or nothing when CP874 cannot hold it.
std::optional<unsigned char> encodeChar(char32_t code);

// CP874 bytes to UTF-8. Never fails.
std::string toUtf8(std::string_view cp874);

// UTF-8 to CP874. Returns nothing when the input is not valid UTF-8 or holds a character that
// CP874 cannot hold: such text is refused, never stored with a substitute.
std::optional<std::string> fromUtf8(std::string_view utf8);

// A Thai literal written in UTF-8 source, as CP874 bytes. For the program's own texts only:
// a literal that CP874 cannot hold is a programming error and aborts.
std::string th(std::string_view utf8Literal);

// Upper-cases the ASCII letters of a CP874 text; Thai letters have no case and stay as they are.
std::string upper(std::string_view cp874);
std::string lower(std::string_view cp874);

// Removes leading and trailing blanks (only the space character, as xBase does).
std::string_view trimView(std::string_view text);
std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

// Pads with blanks on the right, or cuts, to exactly `width` bytes.
std::string padRight(std::string_view text, std::size_t width);
// Pads with blanks on the left, or cuts on the right, to exactly `width` bytes.
std::string padLeft(std::string_view text, std::size_t width);

// Equal without regard to ASCII letter case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace vemba::text
