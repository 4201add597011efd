/*
 * Finds open tickets (state "1") in wdata through its stat+truck order. The truck prompt uses this
 * to find one plate's open ticket, and GETTABLE uses it to list every waiting truck. Both leave
 * wdata on the dtos(dayin)+tmin+ticket order that the screens browse in. read also goes back to
 * the record it stood on, while lookupTruck leaves a found ticket current.
 */
#include "weighing/TruckLookup.h"

#include <algorithm>

#include "base/Cp874.h"
#include "base/Picture.h"
#include "weighing/FieldRead.h"

namespace vemba::weighing {
namespace {

constexpr int kPlateOrder = 1;    // stat+truck
constexpr int kBrowseOrder = 2;   // dtos(dayin)+tmin+ticket

// Stands on the first open ticket of `key` ("1" + plate) that is not delete-marked.
Result<bool> findOpenTicket(storage::Table& wdata, const std::string& key) {
  // The seek lands on the first record of the key. The loop then walks forward over delete-marked
  // copies until the key changes.
  if (Status s = wdata.seek(key); !s) return s;
  if (!wdata.found()) return false;
  const auto stat = wdata.fieldIndex("STAT");
  const auto truck = wdata.fieldIndex("TRUCK");
  // A table without STAT or TRUCK reads as "no open ticket" rather than as an error.
  if (!stat || !truck) return false;
  while (!wdata.eof()) {
    auto s = wdata.text(*stat);
    auto t = wdata.text(*truck);
    if (!s || !t) return s ? t.status() : s.status();
    // Leaving the run of equal keys ends the search. For example, the next plate, or the same
    // plate in state "2", is not a match.
    if (std::string(*s) + std::string(*t) != key) return false;
    auto deleted = wdata.deleted();
    if (!deleted) return deleted.status();
    if (!*deleted) return true;
    if (Status moved = wdata.skip(1); !moved) return moved;
  }
  return false;
}

}  // namespace

int lookupTruck(WeighingContext& c, std::string_view plate) {
  storage::Table* wdata = c.workspace.find(kWdata);
  // An empty plate or an unopened wdata returns before cTrk is touched.
  if (wdata == nullptr || text::trimView(plate).empty()) return kTruckCancelled;
  // Upper-cased and padded to the TRUCK width so that "1" plus this text compares equal to the
  // stored STAT+TRUCK key.
  const std::string typed = text::padRight(text::upper(plate), fieldWidth(*wdata, "TRUCK", 20));
  c.values.cTrk = typed;
  int answer = kTruckNew;
  // If the order cannot be set, or the search fails, the answer stays kTruckNew with the plate as
  // typed.
  if (wdata->setOrder(kPlateOrder)) {
    auto found = findOpenTicket(*wdata, "1" + typed);
    if (found && *found) {
      answer = kTruckOpen;
      c.values.cTrk = textOf(*wdata, "TRUCK");
    }
  }
  // The browse order is restored whatever happened before, and its result is not checked.
  Status back = wdata->setOrder(kBrowseOrder);
  (void)back;
  c.values.cTruck = c.values.cTrk;
  c.workspace.select(kWdata);
  return answer;
}

Result<WaitingTrucks> WaitingTrucks::read(storage::Table& wdata) {
  // The position and the end-of-file state are saved so the list can be read without moving the
  // screen's record.
  const std::uint32_t remembered = wdata.recNo();
  const bool wasEof = wdata.eof();
  WaitingTrucks list;
  Status s = wdata.setOrder(kPlateOrder);
  if (s) s = wdata.seek("1");
  const auto stat = wdata.fieldIndex("STAT");
  const auto dayin = wdata.fieldIndex("DAYIN");
  const auto win = wdata.fieldIndex("WIN");
  // Missing fields become an Invalid error, which stops the loop before any row is read.
  if (s && (!stat || !dayin || !win)) {
    s = Status::error(StatusCode::Invalid, "the weighing table lacks STAT, DAYIN or WIN");
  }
  const bool any = s && wdata.found();
  while (s && any && !wdata.eof()) {
    auto state = wdata.text(*stat);
    if (!state) {
      s = state.status();
      break;
    }
    // The records are in stat+truck order, so the first record whose state is not "1" ends the
    // list.
    if (*state != "1") break;
    Truck truck;
    truck.recno = wdata.recNo();
    truck.plate = textOf(wdata, "TRUCK");
    auto date = wdata.date(*dayin);
    auto weight = wdata.number(*win);
    auto deleted = wdata.deleted();
    if (!date || !weight || !deleted) {
      // Reports the first of the three reads that failed.
      s = !date ? date.status() : !weight ? weight.status() : deleted.status();
      break;
    }
    grid::GridRow row{{textOf(wdata, "TICKET"), truck.plate, date->toDmy(), textOf(wdata, "TMIN"),
                       picture::formatNumber(*weight, "99,999")},
                      *deleted};
    list.add(truck.plate, std::move(row));
    list.m_trucks.push_back(std::move(truck));
    s = wdata.skip(1);
  }
  // Order and position are restored even after a failure. After that, the loop's error comes
  // first, then the order's, then the position's.
  Status ordered = wdata.setOrder(kBrowseOrder);
  Status back = wasEof ? wdata.goTo(0) : wdata.goTo(remembered);
  if (!s) return s;
  if (!ordered) return ordered;
  if (!back) return back;
  return list;
}

std::optional<std::string> GETTABLE(
    WeighingContext& c, const std::function<std::optional<std::int64_t>(WaitingTrucks&)>& choose) {
  storage::Table* wdata = c.workspace.find(kWdata);
  if (wdata == nullptr) return std::nullopt;
  auto list = WaitingTrucks::read(*wdata);
  c.workspace.select(kWdata);
  // A list that cannot be read is treated like an empty one. The operator gets the same message
  // and nothing is returned.
  if (!list || list->trucks().empty()) {
    c.messages.info(text::th("ไม่มีข้อมูลรถบรรทุกรอการชั่งออก"),
                    text::th("  ส่วนบันทึกการชั่งรถบรรทุก"));
    return std::nullopt;
  }
  const auto chosen = choose(*list);
  // A closed window, or a row number outside the list, leaves cTrk unchanged.
  if (!chosen || *chosen < 0 || *chosen >= list->rowCount()) return std::nullopt;
  c.values.cTrk = list->trucks()[static_cast<std::size_t>(*chosen)].plate;
  return c.values.cTrk;
}

}  // namespace vemba::weighing
