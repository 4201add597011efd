#include "storage/WorkingDay.h"

#include <cstdio>

#include "base/Cp874.h"

namespace vemba::storage {
namespace {

constexpr std::string_view kMidnight = "24:00:00";

// The time text one second after `time` ("06:35:00" → "06:35:01", "23:59:59" → "24:00:00"):
// times are kept to the second, so it is the first time strictly after `time`. A text that is
// not "hh:mm:ss" comes back as it is.
std::string secondAfter(std::string_view time) {
  auto digits = [&time](std::size_t at) {
    const char a = time[at], b = time[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
  };
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return std::string(time);
  const int h = digits(0), m = digits(3), s = digits(6);
  if (h < 0 || m < 0 || s < 0) return std::string(time);
  const int next = h * 3600 + m * 60 + s + 1;
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", next / 3600, next / 60 % 60, next % 60);
  return out;
}

}  // namespace

Date CUTDAY(std::string_view CCUTTM, Date date, std::string_view time) {
  if (CCUTTM == kMidnight) return date;
  return time > CCUTTM ? date.addDays(1) : date;
}

std::string STARTDAY(std::string_view CCUTTM, Date day) {
  if (CCUTTM == kMidnight) return day.toYmd() + "00:00:00";
  return day.addDays(-1).toYmd() + secondAfter(CCUTTM);
}

std::string STOPDAY(std::string_view CCUTTM, Date day) { return day.toYmd() + std::string(CCUTTM); }

bool DAYLOCK(Messages& messages, Date CLOCKAC, Date date) {
  if (date < CLOCKAC) {
    messages.alert(text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"), text::th("  การควบคุมข้อมูลย้อนหลัง"));
    return false;
  }
  return true;
}

}  // namespace vemba::storage
