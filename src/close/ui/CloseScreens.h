#pragma once
// The period calculation's windows: the range dialog "  ส่วนทำการคำนวณ" and the running-message
// window "  ส่วนทำการคำนวณข้อมูล" with its progress bar, and `CLOSECALC` run with them.

#include <optional>

#include "close/CloseCalc.h"

namespace vemba::close {

// The dialog: "เ&ริ่มวันที่" and "&จนถึงวันที่", each checked by `rules` as it is left and
// both again on "&ตกลง"; "&ยกเลิก" gives nothing.
std::optional<DayRange> askCloseRange(CloseRangeRules& rules, DayRange proposed);

class QtCloseScreens : public CloseScreens {
 public:
  std::optional<DayRange> askRange(CloseRangeRules& rules, DayRange proposed) override {
    return askCloseRange(rules, proposed);
  }
  // Shows the running-message window while `work` runs; every progress report updates its text
  // and bar and lets it paint (the work holds the event loop).
  void running(const std::function<void(CalcProgress&)>& work) override;
};

// `CLOSECALC(ask)` on the desktop.
CloseResult runCloseCalc(app::Services& services, bool ask);

}  // namespace vemba::close
