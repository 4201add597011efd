#pragma once
// `CLOSECALC`: decides the range of the period calculation, asks for it when needed, makes sure
// it is the only calculation running and that no station posts into its days meanwhile, runs
// CALCLOOP under the running-message window, and closes every table afterwards.

#include <chrono>
#include <functional>
#include <optional>

#include "app/Session.h"
#include "app/Settings.h"
#include "close/CalcLoop.h"
#include "close/CloseRange.h"

namespace vemba::close {

// The windows CLOSECALC shows: the range dialog and the running-message window.
class CloseScreens {
 public:
  virtual ~CloseScreens() = default;
  // The dialog "  ส่วนทำการคำนวณ" with `proposed` filled in, its fields checked by `rules`.
  // The range chosen, or nothing when cancelled.
  virtual std::optional<DayRange> askRange(CloseRangeRules& rules, DayRange proposed) = 0;
  // Runs `work` while the running-message window "  ส่วนทำการคำนวณข้อมูล" (first text
  // "การคำนวณค่าบริการและดอกเบี้ย") shows the progress it reports.
  virtual void running(const std::function<void(CalcProgress&)>& work) = 0;
};

struct CloseOptions {
  // How long to wait for a calculation running on another station before telling the user.
  std::chrono::milliseconds otherCalculationWait{std::chrono::seconds(5)};
  // A range given beforehand (vembactl calc --from/--to): used instead of the computed one,
  // without the dialog, after the same checks as the dialog's fields.
  std::optional<DayRange> range;
};

enum class CloseResult {
  Done,
  Cancelled,        // the dialog was cancelled, or the given range refused
  NothingToDo,      // the last calculated day lies after the current working day
  OtherCalculation, // another station's calculation held the gate for the whole wait
  Failed,           // CALCLOOP did not finish (see its outcome)
};

// Whether a report run calculates first, with CLOSECALC(false): the daily summary is due
// (`CNEEDCALC`), or the last calculated day (`CLASTAC`; empty: nothing calculated yet) lies before
// the working day of `now` (`CUTDAY`), and the signed-in user's level for right 10 is above 1.
bool reportRunCalculates(const app::Settings& settings, const app::Session& session,
                         const DateTime& now);

// `ask` true: from the menu, always with the dialog; false: start-up and the report run.
CloseResult CLOSECALC(app::Services& services, CloseScreens& screens, bool ask,
                      const CloseOptions& options = {});

}  // namespace vemba::close
