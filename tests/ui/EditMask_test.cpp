/*
 * Unit tests, with no widgets, of EditMask::parse and the number helpers beside it. parse splits a
 * mask into "@" functions (upper case, scroll width) and a template layout. integerDigits,
 * decimals and thousands are read from that layout. numberEntryState judges typed text against
 * those counts, and parseNumber, numberDisplayText and numberEditText convert between doubles and
 * text.
 */
#include "ui/core/EditMask.h"

#include <gtest/gtest.h>

namespace vemba::ui {
namespace {

TEST(EditMask, ReadsFunctionsAndTemplate) {
  struct Case {
    const char* mask;
    bool upper;
    int scroll;
    const char* layout;
  };
  const Case cases[] = {
      {"@!", true, 0, ""},
      {"@!S30", true, 30, ""},
      {"@S12", false, 12, ""},
      {"@9", false, 0, ""},  // a function the field does not know: nothing imposed
      {"@! 999", true, 0, "999"},
      {"!!!!!!", false, 0, "!!!!!!"},
      {"99/99/9999", false, 0, "99/99/9999"},
      {"99999,!,9,9,999,999,999", false, 0, "99999,!,9,9,999,999,999"},
      {"", false, 0, ""},
  };
  for (const auto& c : cases) {
    const EditMask m = EditMask::parse(c.mask);
    EXPECT_EQ(m.upper, c.upper) << c.mask;
    EXPECT_EQ(m.scroll, c.scroll) << c.mask;
    EXPECT_EQ(m.layout, c.layout) << c.mask;
  }
}

TEST(EditMask, CountsTheDigitsOfNumberTemplates) {
  struct Case {
    const char* mask;
    int whole;
    int decimals;
    bool thousands;
  };
  const Case cases[] = {
      {"999,999", 6, 0, true},       {"999,999,999", 9, 0, true}, {"99,999", 5, 0, true},
      {"999,999.99", 6, 2, true},    {"99.999", 2, 3, false},     {"999999", 6, 0, false},
      {"@9", -1, 0, false},          {"", -1, 0, false},
  };
  for (const auto& c : cases) {
    const EditMask m = EditMask::parse(c.mask);
    EXPECT_EQ(m.integerDigits(), c.whole) << c.mask;
    EXPECT_EQ(m.decimals(), c.decimals) << c.mask;
    EXPECT_EQ(m.thousands(), c.thousands) << c.mask;
  }
}

TEST(EditMask, KeepsTypedNumbersToTheTemplate) {
  struct Case {
    const char* mask;
    const char* typed;
    EntryState state;
  };
  // "99,999" holds five positions, and a minus sign takes one of them, so "-9999" fits and
  // "-99999" does not; an empty entry or a lone "-" is Intermediate, since more typing may still
  // complete it.
  const Case cases[] = {
      {"999,999", "123456", EntryState::Acceptable},
      {"999,999", "1234567", EntryState::Invalid},     // a seventh digit
      {"999,999", "123,456", EntryState::Acceptable},  // the separators shown before editing
      {"999,999", "12.5", EntryState::Invalid},        // no decimals in the template
      {"99,999", "-9999", EntryState::Acceptable},
      {"99,999", "-99999", EntryState::Invalid},       // the sign takes a digit position
      {"999,999.99", "1234.56", EntryState::Acceptable},
      {"999,999.99", "1234.567", EntryState::Invalid},
      {"99.999", "1.234", EntryState::Acceptable},
      {"99.999", "123", EntryState::Invalid},
      {"999999", "", EntryState::Intermediate},
      {"999999", "-", EntryState::Intermediate},
      {"999999", "12a", EntryState::Invalid},
      {"@9", "123456789012", EntryState::Acceptable},  // no template, no limit
  };
  for (const auto& c : cases) {
    EXPECT_EQ(numberEntryState(c.typed, EditMask::parse(c.mask)), c.state) << c.mask << " " << c.typed;
  }
}

TEST(EditMask, ReadsAndShowsNumbers) {
  // Separators and surrounding spaces are accepted, empty text and a lone "-" read as 0, and an
  // exponent or stray letter yields no value.
  EXPECT_EQ(parseNumber("1,234.50"), 1234.5);
  EXPECT_EQ(parseNumber(" -12 "), -12.0);
  EXPECT_EQ(parseNumber(""), 0.0);
  EXPECT_EQ(parseNumber("-"), 0.0);
  EXPECT_FALSE(parseNumber("1e5").has_value());
  EXPECT_FALSE(parseNumber("12x").has_value());

  const EditMask money = EditMask::parse("999,999.99");
  EXPECT_EQ(numberDisplayText(1234.5, money), "1,234.50");
  EXPECT_EQ(numberEditText(1234.5, money), "1234.50");
  // A number too wide for its picture shows asterisks, but is edited as it is.
  const EditMask small = EditMask::parse("99,999");
  // 123456 needs six digits where "99,999" allows five, so the display is one asterisk per
  // position of the six-character picture.
  EXPECT_EQ(numberDisplayText(123456, small), "******");
  EXPECT_EQ(numberEditText(123456, small), "123456");
}

}  // namespace
}  // namespace vemba::ui
