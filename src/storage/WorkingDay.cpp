#include "storage/WorkingDay.h"

#include "base/Cp874.h"

namespace vemba::storage {
namespace {

constexpr std::string_view kMidnight = "24:00:00";

}  // namespace

Date CUTDAY(std::string_view CCUTTM, Date date, std::string_view time) {
  if (CCUTTM == kMidnight) return date;
  return time > CCUTTM ? date.addDays(1) : date;
}

std::string STARTDAY(std::string_view CCUTTM, Date day) {
  if (CCUTTM == kMidnight) return day.toYmd() + "00:00:00";
  return day.addDays(-1).toYmd() + std::string(CCUTTM.substr(0, 4)) + "1";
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
