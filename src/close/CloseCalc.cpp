/*
 * Runs the period calculation end to end. It finds the current working day from the clock and
 * cut-off time, then takes the range from the options, the dialog or the proposal. It locks the
 * shared gate file for calculation, closes the range plus one day, runs CALCLOOP inside the
 * running window and releases the gate. `reportRunCalculates` decides whether a report run must
 * calculate first.
 */
#include "close/CloseCalc.h"

#include "base/Cp874.h"
#include "storage/WorkingDay.h"
#include "yard/CloseGate.h"

namespace vemba::close {

CloseResult CLOSECALC(app::Services& services, CloseScreens& screens, bool ask,
                      const CloseOptions& options) {
  const DateTime now = services.clock.now();
  const std::string time = now.timeText();
  const Date currentDay = storage::CUTDAY(services.settings().CCUTTM, now.date, time);
  CloseRangeRules rules(services.settings(), services.messages, now.date, currentDay);

  DayRange range = rules.proposed();
  if (options.range) {
    range = *options.range;
    // A range given beforehand passes the dialog's field checks in order; the last-day check runs
    // only when the first-day check passes.
    if (!rules.acceptFirst(range.first) || !rules.acceptLast(range.first, range.last)) {
      return CloseResult::Cancelled;
    }
  } else if (rules.needsDialog(ask)) {
    auto chosen = screens.askRange(rules, range);
    if (!chosen) return CloseResult::Cancelled;
    range = *chosen;
  }
  // When CLASTAC lies after the current working day the proposal is inverted, and the run ends
  // before the gate is touched.
  if (range.first > range.last) return CloseResult::NothingToDo;

  auto gate = yard::CloseGate::open(services.files, services.dataFolder().string());
  // Busy is reported as another station calculating; any other failure, including the gate not
  // opening, is reported as the gate file not opening.
  Status locked = gate ? (*gate)->lockCalculation(options.otherCalculationWait) : gate.status();
  if (!locked) {
    if (locked.code() == StatusCode::Busy) {
      services.messages.alert(text::th("สถานีอื่นกำลังคำนวณข้อมูลอยู่ กรุณารอให้เสร็จแล้วจึงคำนวณใหม่"),
                              text::th("  ส่วนทำการคำนวณข้อมูล"));
      return CloseResult::OtherCalculation;
    }
    services.messages.alert(text::th("ไม่สามารถเปิดแฟ้ม ") + yard::CloseGate::kFileName,
                         text::th("  ส่วนทำการคำนวณข้อมูล"));
    return CloseResult::Failed;
  }
  // The day after the last receives the closing balances: it is closed to postings as well.
  if (Status closed = (*gate)->closeDays(range.first, range.last.addDays(1)); !closed) {
    services.messages.alert(text::th("ไม่สามารถเปิดแฟ้ม ") + yard::CloseGate::kFileName,
                         text::th("  ส่วนทำการคำนวณข้อมูล"));
    return CloseResult::Failed;
  }
  CalcOutcome outcome = CalcOutcome::Failed;
  screens.running([&](CalcProgress& progress) {
    outcome = CALCLOOP(services, progress, range.first, range.last);
  });
  // The gate is released whatever CALCLOOP returned; a failed release does not change the result.
  Status released = (*gate)->release();
  (void)released;
  return outcome == CalcOutcome::Done ? CloseResult::Done : CloseResult::Failed;
}

bool reportRunCalculates(const app::Settings& settings, const app::Session& session,
                         const DateTime& now) {
  // A level of 1 or below never calculates before a report run, whatever the state of the days.
  if (app::rightLevel(session.CTRUSTEE, 10) <= 1) return false;
  if (session.CNEEDCALC || settings.CLASTAC.isEmpty()) return true;
  return settings.CLASTAC < storage::CUTDAY(settings.CCUTTM, now.date, now.timeText());
}

}  // namespace vemba::close
