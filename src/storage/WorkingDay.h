#pragma once
// The working day of a weighing and the lock date. `CCUTTM` is the cut-off time "hh:mm:ss"
// ("24:00:00": days end at midnight); date-time keys are yyyymmdd followed by a time text.

#include <string>
#include <string_view>

#include "base/Date.h"
#include "base/Messages.h"

namespace vemba::storage {

// The working day a weighing at `date`, `time` ("hh:mm:ss") belongs to: the next day when the
// time is later than the cut-off (compared as text), else the date itself.
Date CUTDAY(std::string_view CCUTTM, Date date, std::string_view time);
// The first date-time key of working day `day`: the day before followed by the first second
// after the cut-off (cut-off 06:00:00 → "06:00:01"), or the day followed by "00:00:00". With
// STOPDAY it takes exactly the times strictly after the cut-off on the day before up to and
// including the cut-off on the day, the same days CUTDAY gives.
std::string STARTDAY(std::string_view CCUTTM, Date day);
// The last date-time key of working day `day`: the day followed by the cut-off time.
std::string STOPDAY(std::string_view CCUTTM, Date day);
// True when `date` is not before the lock date `CLOCKAC`; otherwise shows
// "ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล" and returns false.
bool DAYLOCK(Messages& messages, Date CLOCKAC, Date date);

}  // namespace vemba::storage
