/*
 * Tests ENCRYPT and DECRYPT: decryption gives back the input, length is kept, and each byte stays
 * inside or outside the printable set as its plain byte was. A run of one letter and an all-blank
 * password must not come out unchanged.
 */
#include "platform/TextCipher.h"

#include <gtest/gtest.h>

#include "base/Cp874.h"

namespace vemba::platform {
namespace {

// The byte ranges this test counts as printable. Any other byte, including control bytes, must
// stay outside them after enciphering.
bool printable(unsigned char c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDA) || (c >= 0xDF && c <= 0xFB);
}

TEST(TextCipher, RoundTripsAndKeepsLengthAndPrintability) {
  // The samples include the empty string and bytes outside the printable set, which must also
  // round-trip.
  const std::string samples[] = {"ADMIN ", "AB    ", "      ", "123456", text::th("รหัสผ่าน"),
                                 "", std::string("A\x01\x7F\xFF", 4)};
  for (const auto& plain : samples) {
    const std::string cipher = ENCRYPT(plain);
    ASSERT_EQ(cipher.size(), plain.size());
    EXPECT_EQ(DECRYPT(cipher), plain);
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(printable(cipher[i]), printable(plain[i])) << i;
    }
  }
}

TEST(TextCipher, HidesThePasswordAndItsRepeats) {
  const std::string cipher = ENCRYPT("AAAAAA");
  EXPECT_NE(cipher, "AAAAAA");
  // The same letter at neighbouring positions must encipher to different bytes.
  EXPECT_NE(cipher[0], cipher[1]);
  // A blank password must not encipher to blanks: a blank field means "no password yet".
  EXPECT_NE(ENCRYPT("      "), "      ");
}

}  // namespace
}  // namespace vemba::platform
