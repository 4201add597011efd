/*
 * Implements Date and DateTime by holding each date as a Julian day number, with 0 kept for the
 * empty date. Building and parsing go through fromYmd, which checks the calendar and converts with
 * toJdn. Every accessor and formatter converts back with fromJdn, while arithmetic works on the
 * day number directly. Each method handles the empty date first, before any conversion.
 */
#include "base/Date.h"

#include <cstdio>

namespace vemba {
namespace {

// Julian day number of a proleptic Gregorian date (valid for years >= 1).
std::int32_t toJdn(int y, int m, int d) {
  // Shifts the year so that it starts in March, which puts the leap day last. For 1 Jan 2000: a =
  // 1, yy = 6799, mm = 10, and the sum gives 2451545.
  const int a = (14 - m) / 12;
  const int yy = y + 4800 - a;
  const int mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

// Reverses toJdn by integer division over 400-year (146097-day) and 4-year (1461-day) cycles;
// 2451545 gives back 2000, 1, 1.
void fromJdn(std::int32_t jdn, int& y, int& m, int& d) {
  const int a = jdn + 32044;
  const int b = (4 * a + 3) / 146097;
  const int c = a - 146097 * b / 4;
  const int dd = (4 * c + 3) / 1461;
  const int e = c - 1461 * dd / 4;
  const int mm = (5 * e + 2) / 153;
  d = e - (153 * mm + 2) / 5 + 1;
  m = mm + 3 - 12 * (mm / 10);
  y = 100 * b + dd - 4800 + mm / 10;
}

// Gregorian rule: 2000 is a leap year and 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12; fromYmd checks the month before it calls this.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Also true for an empty view, which is why an empty text parses as the empty date.
bool allBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Reads an unsigned number from digits and blanks; nothing if another character appears or
// there is no digit.
std::optional<int> readNumber(std::string_view s) {
  // Blanks between digits are skipped, so "1 2" reads as 12. The 99999 cap stops int overflow on a
  // long run of digits.
  int v = 0;
  bool any = false;
  for (char c : s) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    any = true;
    if (v > 99999) return std::nullopt;
  }
  if (!any) return std::nullopt;
  return v;
}

}  // namespace

std::optional<Date> Date::fromYmd(int year, int month, int day) {
  // Capping the year at 9999 keeps toYmd and toDmy at four year digits.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
  if (day > daysInMonth(year, month)) return std::nullopt;
  return Date(toJdn(year, month, day));
}

// Any day number of 0 or below becomes the empty date.
Date Date::fromDayNumber(std::int32_t dayNumber) { return Date(dayNumber > 0 ? dayNumber : 0); }

std::optional<Date> Date::parseDmy(std::string_view text) {
  const auto s1 = text.find('/');
  // The second slash is searched for only after a first one. A text with fewer than two slashes is
  // a date only when it is blank.
  const auto s2 = s1 == std::string_view::npos ? s1 : text.find('/', s1 + 1);
  if (s2 == std::string_view::npos) {
    if (allBlank(text)) return Date();
    return std::nullopt;
  }
  const auto dPart = text.substr(0, s1);
  const auto mPart = text.substr(s1 + 1, s2 - s1 - 1);
  const auto yPart = text.substr(s2 + 1);
  if (allBlank(dPart) && allBlank(mPart) && allBlank(yPart)) return Date();
  const auto d = readNumber(dPart);
  const auto m = readNumber(mPart);
  auto y = readNumber(yPart);
  if (!d || !m || !y) return std::nullopt;
  int year = *y;
  // Measures the year part from its first to its last non-blank character. "69" has 2 and becomes
  // 2069, "70" becomes 1970, and "0069" stays year 69.
  const auto yDigits = text.substr(s2 + 1).find_last_not_of(' ') -
                       text.substr(s2 + 1).find_first_not_of(' ') + 1;
  if (yDigits <= 2) year = year < 70 ? 2000 + year : 1900 + year;
  return fromYmd(year, *m, *d);
}

std::optional<Date> Date::parseYmd(std::string_view text) {
  if (allBlank(text)) return Date();
  // Exactly eight characters, and the loop below accepts only digits, so each stoi below gets
  // digits only.
  if (text.size() != 8) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const int y = std::stoi(std::string(text.substr(0, 4)));
  const int m = std::stoi(std::string(text.substr(4, 2)));
  const int d = std::stoi(std::string(text.substr(6, 2)));
  return fromYmd(y, m, d);
}

int Date::year() const {
  if (isEmpty()) return 0;
  int y, m, d;
  fromJdn(m_day, y, m, d);
  return y;
}

int Date::month() const {
  if (isEmpty()) return 0;
  int y, m, d;
  fromJdn(m_day, y, m, d);
  return m;
}

int Date::day() const {
  if (isEmpty()) return 0;
  int y, m, d;
  fromJdn(m_day, y, m, d);
  return d;
}

// For 1 Jan 2000 (2451545): (2451546 % 7) + 1 = 7, Saturday.
int Date::dayOfWeek() const {
  if (isEmpty()) return 0;
  // JDN 0 was a Monday; Sunday is 1.
  return static_cast<int>((m_day + 1) % 7) + 1;
}

std::string Date::toDmy() const {
  if (isEmpty()) return "  /  /    ";
  int y, m, d;
  fromJdn(m_day, y, m, d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
  return buf;
}

std::string Date::toYmd() const {
  if (isEmpty()) return std::string(8, ' ');
  int y, m, d;
  fromJdn(m_day, y, m, d);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  return buf;
}

Date Date::addDays(std::int64_t days) const {
  if (isEmpty()) return Date();
  // Adds in 64 bits so that a large offset cannot overflow. A result at or below 0 becomes the
  // empty date, never a negative day number.
  const auto n = static_cast<std::int64_t>(m_day) + days;
  return Date(n > 0 ? static_cast<std::int32_t>(n) : 0);
}

std::int64_t Date::daysSince(Date other) const {
  if (isEmpty() || other.isEmpty()) return 0;
  // Positive when this date is later than other.
  return static_cast<std::int64_t>(m_day) - other.m_day;
}

std::string DateTime::timeText() const {
  char buf[48];
  // 3725 seconds gives "01:02:05".
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", secondsOfDay / 3600, secondsOfDay / 60 % 60,
                secondsOfDay % 60);
  return buf;
}

}  // namespace vemba
