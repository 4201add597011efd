/*
 * Tests the picture masks that lay numbers and texts into fixed-width fields. formatNumber fills 9
 * and # positions right-aligned, turns a comma with no digit before it into a space and gives the
 * minus sign a position of its own. It rounds half away from zero on the decimal value and shows
 * asterisks when the value cannot fit. @Z blanks a zero and @B left-aligns. formatText uppercases
 * with ! and @!, copies 9 and X positions and inserts the literal characters of @R masks.
 */
#include "base/Picture.h"

#include <gtest/gtest.h>

#include <limits>

#include "base/Cp874.h"

namespace vemba::picture {
namespace {

TEST(Picture, LaysNumbersIntoMasks) {
  struct Case {
    double value;
    const char* mask;
    const char* shown;
  };
  // Traced: -1234 in 999,999 gives " -1,234", with the minus in the first free position left of
  // the digits, and 5 gives "      5" because its commas have no digit before them. In 9.99 the
  // leading zero of -0.50 gives way to the sign: "-.50".
  const Case cases[] = {
      {1234567.891, "999,999,999.999", "  1,234,567.891"},
      {5, "999,999", "      5"},
      {-1234, "999,999", " -1,234"},
      {-123, "999,999", "   -123"},
      {123456, "999999", "123456"},
      {0, "999", "  0"},
      {0.5, "999.99", "  0.50"},
      {-0.5, "99.99", "-0.50"},
      {-0.5, "9.99", "-.50"},
      {1234.5, "99999", " 1235"},
      {-1234.5, "99999", "-1235"},
      {12.3456, "99.999", "12.346"},
      {1234, "9,999,999 bytes", "    1,234 bytes"},
      {4500, "###,###", "  4,500"},
      {0, "@Z 999.99", "      "},
      {12, "@B 9,999", "12   "},
      {12, "@9 999", " 12"},  // an unknown mask function imposes nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.mask), c.shown) << c.value << " in " << c.mask;
  }
}

TEST(Picture, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  // 2.675 and 1.005 are held in binary just below the half; they still round up, as written.
  struct Case {
    double value;
    const char* mask;
    const char* shown;
  };
  // 2.675 is held in binary as slightly less than 2.675, so rounding the binary value would give
  // 2.67; 2.68 is expected because the shortest decimal text is rounded instead.
  const Case cases[] = {
      {2.675, "9.99", "2.68"},  {1.005, "9.99", "1.01"},   {-2.675, "99.99", "-2.68"},
      {0.125, "9.99", "0.13"},  {0.1 + 0.2, "9.9", "0.3"}, {1.15 * 100, "999", "115"},
      {2.5, "9", "3"},          {-2.5, "99", "-3"},        {0.0049, "9.99", "0.00"},
      {-0.001, "9.99", "0.00"},  // a negative that rounds to zero shows no sign
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value, c.mask), c.shown) << c.value << " in " << c.mask;
  }
}

TEST(Picture, NumberTooWideForTheMaskShowsAsterisks) {
  EXPECT_EQ(formatNumber(1234, "999"), "***");
  // Every digit and comma position becomes an asterisk, while the decimal point stays in place.
  EXPECT_EQ(formatNumber(1234567, "999,999.99"), "*******.**");
  EXPECT_EQ(formatNumber(999.996, "999.99"), "***.**");  // rounding carries into a new digit
  EXPECT_EQ(formatNumber(-123, "999"), "***");           // the sign needs a position too
  EXPECT_EQ(formatNumber(-2.675, "9.99"), "*.**");
  // 1e300 × 1e10 overflows to infinity, which is treated as too wide, so all five positions are
  // asterisks.
  EXPECT_EQ(formatNumber(1e300 * 1e10, "9,999"), "*****");
}

TEST(Picture, EmptyMaskGivesTheOrdinaryText) {
  struct Case {
    double value;
    const char* shown;
  };
  // With no mask the number prints in plain decimal: no exponent even for 1e20, no trailing zeros,
  // minus zero as 0, and 0.1 + 0.2 as 0.3.
  const Case cases[] = {
      {7, "7"},
      {1.5, "1.5"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {-42.25, "-42.25"},
      {1e20, "100000000000000000000"},
      {0.000001, "0.000001"},
      {1234.5678, "1234.5678"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.value, ""), c.shown) << c.value;
  // @Z with no picture after it blanks a zero to the empty text.
  EXPECT_EQ(formatNumber(0, "@Z"), "");
}

TEST(Picture, LaysTextsIntoMasks) {
  struct Case {
    std::string text;
    const char* mask;
    std::string shown;
  };
  // ! uppercases one byte and X copies one. Mask positions past the end of the text pad with
  // spaces, and text past the mask is cut. @R inserts the mask's colons between the digits,
  // whereas in a plain mask the colons line up with the text's own. The Thai bytes pass through @!
  // unchanged.
  const Case cases[] = {
      {"abc", "@!", "ABC"},
      {"abc", "!!!!!!", "ABC   "},
      {"abcdefgh", "!!!", "ABC"},
      {"aB", "!X", "AB"},
      {"12:30:45", "99:99:99", "12:30:45"},
      {"123045", "@R 99:99:99", "12:30:45"},
      {"09600,e,7,1,002,005,005", "99999,!,9,9,999,999,999", "09600,E,7,1,002,005,005"},
      {"tr" + text::th("ไทย"), "@!", "TR" + text::th("ไทย")},
      {"abc", "@9", "abc"},
      {"abc", "", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatText(c.text, c.mask), c.shown) << c.mask;
}

}  // namespace
}  // namespace vemba::picture
