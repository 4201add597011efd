#pragma once
// The truck lookup of the weighing screens: from the plate alone, does the truck on the bridge
// start a new ticket or complete its open one (`GETTRUCK`, the part after the prompt), and the
// list of trucks still waiting for their weigh-out (`GETTABLE`, without its window).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Status.h"
#include "grid/ListRows.h"
#include "weighing/WeighingContext.h"

namespace vemba::weighing {

// What the truck prompt answers.
enum TruckAnswer : int {
  kTruckCancelled = 0,  // nothing changes
  kTruckNew = 1,        // no open ticket: a new weigh-in
  kTruckOpen = 2,       // the open ticket of the plate is now the current record: weigh-out
  kTruckEdit = 3,       // editing: no prompt was shown
};

// The plate accepted at the prompt, looked up in wdata's first order ("stat+truck") as "1" and
// the plate (upper-cased, padded to the TRUCK field): an exact match of state and plate. When
// several open tickets carry the plate, the one stored first; tickets that carry the deletion
// mark are passed over. Found: kTruckOpen, cTrk = the ticket's stored plate, the ticket current.
// Not found: kTruckNew, cTrk = the plate as typed. An empty plate is kTruckCancelled and
// touches nothing. Either way wdata is back on its second order and cTruck = cTrk.
int lookupTruck(WeighingContext& context, std::string_view plate);

// The trucks waiting for their weigh-out: the records of state "1" of wdata in plate order,
// as the waiting list shows them (columns: ticket, plate, weigh-in date and time, weigh-in
// weight "99,999"; deletion-marked rows flagged).
class WaitingTrucks final : public grid::ListRows {
 public:
  struct Truck {
    std::uint32_t recno = 0;
    std::string plate;  // as stored; the row's key
  };

  // Reads the list from wdata: switches to the first order, reads every record whose key
  // starts with "1", then returns to the second order and to the record it stood on.
  static Result<WaitingTrucks> read(storage::Table& wdata);

  // The trucks in row order.
  const std::vector<Truck>& trucks() const { return m_trucks; }

 private:
  std::vector<Truck> m_trucks;
};

// `GETTABLE`: when no truck waits, shows "ไม่มีข้อมูลรถบรรทุกรอการชั่งออก" and returns nothing.
// Otherwise hands the list to `choose` (the list window; it returns the row chosen, or nothing
// when closed without a choice) and, on a choice, sets cTrk to that row's plate and returns it.
// wdata is back on its second order and its record afterwards.
std::optional<std::string> GETTABLE(
    WeighingContext& context,
    const std::function<std::optional<std::int64_t>(WaitingTrucks&)>& choose);

}  // namespace vemba::weighing
