/*
 * Tests the single-byte Thai code page conversions. Every byte value survives a trip to UTF-8 and
 * back, and chosen bytes map both ways to their code points. Text the page cannot hold, or a cut
 * UTF-8 sequence, gives an empty optional. th() turns UTF-8 literals into one byte per character,
 * and the trim, pad and case helpers work on bytes.
 */
#include "base/Cp874.h"

#include <gtest/gtest.h>

namespace vemba::text {
namespace {

TEST(Cp874, EveryByteSurvivesARoundTripThroughUnicode) {
  // All 256 values are covered, the zero byte included, so the decode table can have no hole;
  // has_value is asserted first so that a refusal stops the test before *back is read.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const auto back = fromUtf8(toUtf8(one));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, one) << b;
  }
}

TEST(Cp874, MapsTheThaiBlockAndTheWindowsAdditions) {
  struct Case {
    unsigned char byte;
    char32_t code;
  };
  // Each pair is checked in both directions, so decodeByte and encodeChar must agree. The list
  // spans ASCII, the bytes from 0x80 to 0xA0, and the Thai block up to 0xFB.
  const Case cases[] = {{0x41, U'A'},     {0x80, 0x20AC}, {0x85, 0x2026}, {0x91, 0x2018},
                        {0x97, 0x2014},   {0xA0, 0x00A0}, {0xA1, 0x0E01}, {0xDA, 0x0E3A},
                        {0xDF, 0x0E3F},   {0xE0, 0x0E40}, {0xFB, 0x0E5B}};
  for (const auto& c : cases) {
    EXPECT_EQ(decodeByte(c.byte), c.code) << int(c.byte);
    EXPECT_EQ(encodeChar(c.code), c.byte) << int(c.byte);
  }
}

TEST(Cp874, RefusesCharactersItCannotHold) {
  EXPECT_FALSE(fromUtf8("caf\xC3\xA9").has_value());        // é
  EXPECT_FALSE(fromUtf8("\xE4\xB8\xAD").has_value());        // a CJK character
  // These are two bytes of a three-byte sequence, so the decoder must refuse them rather than read
  // past the end.
  EXPECT_FALSE(fromUtf8("\xE0\xB8").has_value());            // a cut UTF-8 sequence
  EXPECT_EQ(fromUtf8("กข 1"), std::string("\xA1\xA2 1"));
}

TEST(Cp874, ThaiLiteralsBecomeSingleBytes) {
  // The literal is eight code points in the Thai block, each three bytes in UTF-8, so th() must
  // yield one byte per code point: 8 in all.
  EXPECT_EQ(th("กิโลกรัม").size(), 8u);
  EXPECT_EQ(toUtf8(th("ส่วนการเปิดแฟ้ม")), "ส่วนการเปิดแฟ้ม");
}

TEST(Cp874, TrimPadAndCaseWorkOnBytes) {
  EXPECT_EQ(trim("  ab c  "), "ab c");
  EXPECT_EQ(trimRight(" a "), " a");
  EXPECT_EQ(trimLeft(" a "), "a ");
  EXPECT_EQ(padRight("ab", 4), "ab  ");
  // padRight also cuts, so a text longer than the width keeps only its first four bytes.
  EXPECT_EQ(padRight("abcdef", 4), "abcd");
  EXPECT_EQ(padLeft("5", 3), "  5");
  // The Thai byte and the digit are left as they are; only the ASCII letters change case.
  EXPECT_EQ(upper(th("กa1b")), th("กA1B"));
  EXPECT_TRUE(equalsIgnoreCase("Port#1", "PORT#1"));
}

}  // namespace
}  // namespace vemba::text
