/*
 * Turns a weight into the ordered file numbers of Thai number words, and maps each number to its
 * file name and its Thai text. Places prints the weight into twelve fixed columns, so a digit's
 * column gives its place value. spokenWeight reads those columns from hundred millions down to
 * units, using sayTens for the two tens columns and sayDigitAnd for the others.
 */
#include "app/SoundWords.h"

#include <cstdio>
#include <string_view>

#include "base/Cp874.h"

namespace vemba::app {
namespace {

// The weight written in 12 places with two decimals: the digit at place 1-9 (1 = hundred
// millions, 9 = units), or -1 where the place is blank.
class Places {
 public:
  // "%12.2f" gives nine whole places, the point and two decimals: 1234.5 prints as "     1234.50",
  // so place 6 is 1. A weight rounding to a thousand million or more prints wider, and fits() is
  // false.
  explicit Places(double weight) {
    std::snprintf(m_text, sizeof m_text, "%12.2f", weight);
    m_fits = std::string_view(m_text).size() == 12;
  }
  bool fits() const { return m_fits; }
  int digit(int place) const {
    const char c = m_text[place - 1];
    return c >= '0' && c <= '9' ? c - '0' : -1;
  }
  // Places `place` and `place` + 1 read as one number (a blank counts as nothing).
  int pair(int place) const {
    // A blank counts as nothing here, so "      21.00" gives pair(8) = 21. With "     101.00" it
    // gives 1, and a final one after a zero ten stays a plain one.
    int value = 0;
    for (int p = place; p <= place + 1; ++p) {
      if (digit(p) >= 0) value = value * 10 + digit(p);
    }
    return value;
  }
  // Blanks read -1, so this is true exactly when the rounded weight is below one.
  bool wholeUnitsZero() const {
    for (int p = 1; p <= 9; ++p) {
      if (digit(p) > 0) return false;
    }
    return true;
  }

 private:
  char m_text[64] = {};
  bool m_fits = false;
};

// A 2 says kYi then kTen, a 1 says kTen alone, and 3-9 say the digit then kTen. A 0 or a blank
// (-1) says nothing.
void sayTens(int digit, std::vector<int>& words) {
  if (digit == 2) {
    words.push_back(word::kYi);
    words.push_back(word::kTen);
  } else if (digit == 1) {
    words.push_back(word::kTen);
  } else if (digit > 2) {
    words.push_back(digit);
    words.push_back(word::kTen);
  }
}

void sayDigitAnd(int digit, int unit, std::vector<int>& words) {
  if (digit > 0) {
    words.push_back(digit);
    words.push_back(unit);
  }
}

}  // namespace

std::vector<int> spokenWeight(double weight, int second) {
  std::vector<int> words;
  const Places places(weight);
  // NaN also fails weight > 0. A weight too wide to fit gets no number words, only the closing
  // word.
  if (!(weight > 0) || (places.fits() && places.wholeUnitsZero())) {
    words.push_back(word::kZero);
  } else if (places.fits()) {
    sayDigitAnd(places.digit(1), word::kHundred, words);
    sayTens(places.digit(2), words);
    // A 0 here means a higher place is set: 10,000,000 says kTen, kMillion. A 1 after a nonzero
    // ten becomes kEt: 11 million says kTen, kEt, kMillion. A blank says nothing.
    if (const int millions = places.digit(3); millions == 0) {
      words.push_back(word::kMillion);
    } else if (millions == 1 && places.pair(2) >= 10) {
      words.push_back(word::kEt);
      words.push_back(word::kMillion);
    } else if (millions > 0) {
      words.push_back(millions);
      words.push_back(word::kMillion);
    }
    sayDigitAnd(places.digit(4), word::kHundredThousand, words);
    sayDigitAnd(places.digit(5), word::kTenThousand, words);
    sayDigitAnd(places.digit(6), word::kThousand, words);
    sayDigitAnd(places.digit(7), word::kHundred, words);
    sayTens(places.digit(8), words);
    // For 21 with second 0 the result is {22, 10, 16, 21}: kYi, kTen, kEt, then the closing word.
    if (const int units = places.digit(9); units == 1) {
      words.push_back(places.pair(8) >= 10 ? word::kEt : 1);
    } else if (units > 1) {
      words.push_back(units);
    }
  }
  if (second == 0) words.push_back(word::kClosing);
  return words;
}

std::string numberFileName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Number%02d.wav", number);
  return name;
}

std::string numberWordText(int number) {
  static constexpr std::string_view kDigits[] = {"ศูนย์", "หนึ่ง", "สอง", "สาม", "สี่",
                                                 "ห้า",   "หก",    "เจ็ด", "แปด", "เก้า"};
  if (number >= 0 && number <= 9) return text::th(kDigits[number]);
  switch (number) {
    case word::kTen: return text::th("สิบ");
    case word::kHundred: return text::th("ร้อย");
    case word::kThousand: return text::th("พัน");
    case word::kTenThousand: return text::th("หมื่น");
    case word::kHundredThousand: return text::th("แสน");
    case word::kMillion: return text::th("ล้าน");
    case word::kEt: return text::th("เอ็ด");
    case word::kClosing: return text::th("กิโลกรัม");
    case word::kYi: return text::th("ยี่");
    default: return {};
  }
}

}  // namespace vemba::app
