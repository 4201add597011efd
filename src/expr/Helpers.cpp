/*
 * Implements the program's helpers: Thai month names cut from fixed-width slots, Buddhist-era date
 * texts, leading-zero numbers, list splitting and amounts read in Thai words. BAHT rounds to
 * satang, then reads the whole baht through addWhole, which recurses on each group of six digits,
 * and reads the satang with the same tens and units words. Digit words, place words and month
 * slots are built once in function-local statics and shared by every call.
 */
#include "expr/Helpers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "expr/Numbers.h"
#include "base/Cp874.h"

namespace vemba::expr {
namespace {

constexpr int kBuddhistEra = 543;
constexpr std::size_t kMonthSlot = 13;

// The twelve month names, each in a slot of 13 characters padded with blanks.
const std::string& monthSlots() {
  // Each name is padded to 13 characters, so month m starts at offset 13*(m-1); March starts at
  // 26.
  static const std::string slots = [] {
    const char* names[] = {"มกราคม",  "กุมภาพันธ์", "มีนาคม",  "เมษายน", "พฤษภาคม",  "มิถุนายน",
                           "กรกฎาคม", "สิงหาคม",  "กันยายน", "ตุลาคม",  "พฤศจิกายน", "ธันวาคม"};
    std::string all;
    for (const char* name : names) all += text::padRight(text::th(name), kMonthSlot);
    return all;
  }();
  return slots;
}

std::string twoDigits(int n) {
  char buf[8];
  // n % 100 keeps only the last two digits; 7 gives "07".
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

std::string fourDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

// The digit words 1-9 ("" for 0).
const std::string& digitWord(int d) {
  static const std::string words[10] = {
      "",             text::th("หนึ่ง"), text::th("สอง"), text::th("สาม"),  text::th("สี่"),
      text::th("ห้า"), text::th("หก"),   text::th("เจ็ด"), text::th("แปด"), text::th("เก้า")};
  // d must be a single digit 0-9. Every caller passes n % 10 or a digit taken the same way.
  return words[d];
}

// A tens digit: 1 "สิบ", 2 "ยี่สิบ", 3-9 word + "สิบ".
void addTens(std::string& out, int d) {
  if (d == 0) return;
  if (d == 2) {
    out += text::th("ยี่สิบ");
  } else {
    if (d != 1) out += digitWord(d);
    out += text::th("สิบ");
  }
}

// A units digit: 1 "เอ็ด" after a tens digit, else "หนึ่ง"; 2-9 their word.
void addUnits(std::string& out, int d, bool afterTens) {
  if (d == 1 && afterTens) {
    out += text::th("เอ็ด");
  } else {
    out += digitWord(d);
  }
}

// A number below one million: hundred thousands, ten thousands, thousands, hundreds, tens,
// units.
void addBelowMillion(std::string& out, std::int64_t n) {
  static const std::string places[] = {text::th("แสน"), text::th("หมื่น"), text::th("พัน"),
                                       text::th("ร้อย")};
  std::int64_t divisor = 100000;
  for (const auto& place : places) {
    // n / divisor % 10 picks one digit. For 234567, divisors 100000, 10000, 1000 and 100 give 2,
    // 3, 4 and 5. A zero digit adds no word at all.
    const int d = static_cast<int>(n / divisor % 10);
    if (d != 0) out += digitWord(d) + place;
    divisor /= 10;
  }
  addTens(out, static_cast<int>(n / 10 % 10));
  // The units digit counts as "after tens" when n % 100 >= 10. So 11 reads สิบเอ็ด, but 101 (n %
  // 100 = 1) reads หนึ่งร้อยหนึ่ง.
  addUnits(out, static_cast<int>(n % 10), n % 100 >= 10);
}

// Whole baht: the millions (themselves read the same way) + "ล้าน", then the rest.
void addWhole(std::string& out, std::int64_t n) {
  if (n >= 1000000) {
    // 1,234,000,000 recurses with 1234, which is read as below a million, then gets ล้าน. The
    // remainder 0 adds no words.
    addWhole(out, n / 1000000);
    out += text::th("ล้าน");
  }
  addBelowMillion(out, n % 1000000);
}

}  // namespace

Result<std::string> BAHT(double amount) {
  // Thirteen whole digits and two decimals stay within the fifteen digits a number holds.
  constexpr double kLimit = 1e13;
  if (!std::isfinite(amount)) {
    return Status::error(StatusCode::Invalid, "BAHT needs a finite amount");
  }
  // The sign is dropped before rounding, so -12.5 reads like 12.5. Because rounding happens before
  // the limit check, an amount that rounds up to 10^13 is refused too.
  const double rounded = roundHalfAway(std::fabs(amount), 2);
  if (rounded >= kLimit) {
    return Status::error(StatusCode::Invalid,
                         "BAHT reads amounts below 10,000,000,000,000 only");
  }
  // The amount is converted to whole satang: 2500.25 gives 250025, then whole 2500 and satang 25.
  const auto cents = static_cast<std::int64_t>(std::llround(rounded * 100));
  // An amount that rounds to zero returns "" with no parentheses.
  if (cents == 0) return std::string();
  const std::int64_t whole = cents / 100;
  const int satang = static_cast<int>(cents % 100);
  std::string out = "(";
  if (whole > 0) {
    addWhole(out, whole);
    out += text::th("บาท");
  }
  if (satang != 0) {
    addTens(out, satang / 10);
    // 21 satang reads ยี่สิบเอ็ด; 1 satang reads หนึ่ง, since there is no tens digit.
    addUnits(out, satang % 10, satang >= 10);
    out += text::th("สตางค์)");
  } else {
    out += text::th("ถ้วน)");
  }
  return out;
}

std::string ZERO(double value, int width) {
  if (width <= 0) return {};
  char buf[400];
  // %.0f of the largest double prints about 309 digits, which fits the 400-byte buffer.
  std::snprintf(buf, sizeof buf, "%.0f", wholePart(value));
  std::string digits = std::string(static_cast<std::size_t>(width), '0') + buf;
  // Prepending width zeros guarantees at least width characters, so taking the last width keeps
  // the rightmost digits: ZERO(7, 3) is "007" and ZERO(12345, 3) is "345".
  return digits.substr(digits.size() - static_cast<std::size_t>(width));
}

std::string MONTHNAME(int month) {
  if (month < 1 || month > 12) return {};
  // The trim strips the blank padding of the slot.
  return text::trim(std::string_view(monthSlots())
                        .substr(kMonthSlot * static_cast<std::size_t>(month - 1), kMonthSlot));
}

std::string BCYEAR(Date date) {
  if (date.isEmpty()) return {};
  return text::th("วันที่  ") + twoDigits(date.day()) + "  " + MONTHNAME(date.month()) + "  " +
         text::th("พ.ศ.") + fourDigits(date.year() + kBuddhistEra);
}

std::string BDYEAR(Date date) {
  if (date.isEmpty()) return date.toDmy();
  return twoDigits(date.day()) + "/" + twoDigits(date.month()) + "/" +
         fourDigits(date.year() + kBuddhistEra);
}

Date FIRSTDAY(Date date) {
  if (date.isEmpty()) return date;
  // Day 1 of a non-empty date's own month always exists, so the result is dereferenced directly.
  return *Date::fromYmd(date.year(), date.month(), 1);
}

Date LASTDAY(Date date) {
  if (date.isEmpty()) return date;
  // December is handled on its own because month + 1 would be 13. Other months take the day before
  // the first of the next month: February 2024 gives 1 March minus one day, 29 February.
  if (date.month() == 12) return *Date::fromYmd(date.year(), 12, 31);
  return Date::fromYmd(date.year(), date.month() + 1, 1)->addDays(-1);
}

Value SPLIT(std::string_view text, int n, std::string_view separator, std::string_view type) {
  if (separator.empty()) separator = ",";
  // Appending one separator makes the last field end with a separator like the others: "a,b"
  // becomes "a,b,", and n = 2 yields "b".
  const std::string list = std::string(text) + std::string(separator);
  std::string field;
  std::size_t start = 0;
  // An n of 0 or less skips the loop. A list with fewer than n fields stops at npos. In both cases
  // field stays empty.
  for (int found = 0; n > 0;) {
    const auto at = list.find(separator, start);
    if (at == std::string::npos) break;
    if (++found == n) {
      field = list.substr(start, at - start);
      break;
    }
    start = at + separator.size();
  }
  // Any type other than "N" or "n" returns the field as text, blanks kept.
  if (!text::equalsIgnoreCase(type, "N")) return Value::ofText(field);
  std::string kept;
  // Only digits, '.', '+' and '-' survive the filter: " 12 345.6 Baht " keeps "12345.6".
  for (char c : text::trimView(field)) {
    if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') kept += c;
  }
  return Value::ofNumber(valOf(kept));
}

double SELCOLOR(bool deleted) { return deleted ? 255 : 0; }

}  // namespace vemba::expr
