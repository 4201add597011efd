#include "expr/Helpers.h"

#include <cstdio>

#include "expr/Numbers.h"
#include "base/Cp874.h"

namespace vemba::expr {
namespace {

constexpr int kBuddhistEra = 543;
constexpr std::size_t kMonthSlot = 13;

// The twelve month names, each in a slot of 13 characters padded with blanks.
const std::string& monthSlots() {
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
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

std::string fourDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", n);
  return buf;
}

}  // namespace

std::string ZERO(double value, int width) {
  if (width <= 0) return {};
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", wholePart(value));
  std::string digits = std::string(static_cast<std::size_t>(width), '0') + buf;
  return digits.substr(digits.size() - static_cast<std::size_t>(width));
}

std::string MONTHNAME(int month) {
  if (month < 1 || month > 12) return {};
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
  return *Date::fromYmd(date.year(), date.month(), 1);
}

Date LASTDAY(Date date) {
  if (date.isEmpty()) return date;
  if (date.month() == 12) return *Date::fromYmd(date.year(), 12, 31);
  return Date::fromYmd(date.year(), date.month() + 1, 1)->addDays(-1);
}

Value SPLIT(std::string_view text, int n, std::string_view separator, std::string_view type) {
  if (separator.empty()) separator = ",";
  const std::string list = std::string(text) + std::string(separator);
  std::string field;
  std::size_t start = 0;
  for (int found = 0; n > 0;) {
    const auto at = list.find(separator, start);
    if (at == std::string::npos) break;
    if (++found == n) {
      field = list.substr(start, at - start);
      break;
    }
    start = at + separator.size();
  }
  if (!text::equalsIgnoreCase(type, "N")) return Value::ofText(field);
  std::string kept;
  for (char c : text::trimView(field)) {
    if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') kept += c;
  }
  return Value::ofNumber(valOf(kept));
}

double SELCOLOR(bool deleted) { return deleted ? 255 : 0; }

}  // namespace vemba::expr
