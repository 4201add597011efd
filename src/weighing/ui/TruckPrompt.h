#pragma once
// The truck prompt of the weighing screens (`GETTRUCK`) and the list of trucks waiting for
// their weigh-out (`GETTABLE`), as windows over the lookup of TruckLookup.h.

#include <cstdint>
#include <optional>
#include <string>

#include "weighing/TruckLookup.h"

namespace vemba::weighing {

// `GETTRUCK(ask)`. With `ask` false returns kTruckEdit at once. Otherwise cTrk = 20 blanks and
// the dialog "  กรุณาระบุทะเบียนรถ" asks for the plate (upper case, not to be left empty):
// "&ตกลง" accepts, "&ยกเลิก" or Esc cancels, "..." opens the waiting list (both without the
// plate's check, so the list opens while the plate is still empty). Cancelled or empty:
// kTruckCancelled. Accepted: lookupTruck with the plate (kTruckNew or kTruckOpen), which also
// sets cTruck.
int GETTRUCK(WeighingContext& context, bool ask);

// `GETTABLE` with its window: the message when no truck waits, else the list titled
// "  รายการรถบรรทุกรอการชั่งออก"; the plate of the row chosen goes to cTrk and is returned.
std::optional<std::string> GETTABLE(WeighingContext& context);

// The waiting list's window alone: the rows with their five columns, deletion-marked rows in
// red; a double click, Enter or "เลือก" chooses the highlighted row, Esc closes without one.
std::optional<std::int64_t> chooseWaitingTruck(WaitingTrucks& rows);

}  // namespace vemba::weighing
