#pragma once
// A calendar date with an explicit empty date, as stored in DBF date fields and typed on screen.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemba {

class Date {
 public:
  // The empty date: reads as blanks, sorts before every real date.
  constexpr Date() = default;

  // A real date, or nothing when the day does not exist (31/02, month 13, year < 1 …).
  static std::optional<Date> fromYmd(int year, int month, int day);
  // The date of a Julian day number (the day count xBase uses); 0 is the empty date.
  static Date fromDayNumber(std::int32_t dayNumber);

  // "dd/mm/yyyy" or "dd/mm/yy" (two-digit years read in 1970-2069). Blanks and an all-blank
  // text ("  /  /    ") give the empty date; a text that is not a date gives nothing.
  static std::optional<Date> parseDmy(std::string_view text);
  // "yyyymmdd"; eight blanks or an empty text give the empty date.
  static std::optional<Date> parseYmd(std::string_view text);

  bool isEmpty() const { return m_day == 0; }
  std::int32_t dayNumber() const { return m_day; }
  int year() const;
  int month() const;
  int day() const;
  // Day of the week, 1 = Sunday … 7 = Saturday (as DOW()); 0 for the empty date.
  int dayOfWeek() const;

  // "dd/mm/yyyy"; the empty date is "  /  /    ".
  std::string toDmy() const;
  // "yyyymmdd"; the empty date is eight blanks.
  std::string toYmd() const;

  // Adding days to the empty date leaves it empty.
  Date addDays(std::int64_t days) const;
  // Days from `other` to this date; 0 when either is empty.
  std::int64_t daysSince(Date other) const;

  auto operator<=>(const Date&) const = default;

 private:
  explicit constexpr Date(std::int32_t day) : m_day(day) {}
  std::int32_t m_day = 0;  // Julian day number; 0 = empty
};

// A point in time to the second, as the program's clock hands it out.
struct DateTime {
  Date date;
  int secondsOfDay = 0;  // 0 … 86399

  // "hh:mm:ss"
  std::string timeText() const;
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace vemba
