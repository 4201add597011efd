/*
 * Implements the range rules: the proposal runs from the last calculated day to the current
 * working day. Each field check shows a message before refusing, except for an empty date, which
 * is refused silently.
 */
#include "close/CloseRange.h"

#include "base/Cp874.h"
#include "storage/WorkingDay.h"

namespace vemba::close {
namespace {

const char* const kTitle = "  ส่วนทำการคำนวณ";

}  // namespace

DayRange CloseRangeRules::proposed() const {
  const Date first = m_settings.CLASTAC.isEmpty() ? m_currentDay : m_settings.CLASTAC;
  return {first, m_currentDay};
}

bool CloseRangeRules::needsDialog(bool ask) const {
  if (ask || m_settings.CLASTAC.isEmpty()) return true;
  const DayRange range = proposed();
  // Compares day numbers: CLASTAC on day 100 and the current day on 161 gives 61, above 60, so the
  // dialog opens even at start-up.
  return range.last.dayNumber() - range.first.dayNumber() > kMaxDays;
}

bool CloseRangeRules::acceptFirst(Date first) {
  if (first.isEmpty()) return false;
  if (!storage::DAYLOCK(m_messages, m_settings.CLOCKAC, first)) return false;
  if (first <= m_today.addDays(-kMaxAgeDays)) {
    m_messages.info(text::th("วันที่เริ่มต้องอยู่ภายใน 90 วันที่ผ่านมา"), text::th(kTitle));
    return false;
  }
  return true;
}

bool CloseRangeRules::acceptLast(Date first, Date last) {
  if (last.isEmpty()) return false;
  if (!storage::DAYLOCK(m_messages, m_settings.CLOCKAC, last)) return false;
  // With the first day on day 100, the last may be day 100 to 159; day 160 is refused.
  if (last < first || last >= first.addDays(kMaxDays)) {
    m_messages.info(text::th("วันที่สุดท้ายต้องไม่ก่อนวันที่เริ่ม และห่างกันไม่ถึง 60 วัน"),
                    text::th(kTitle));
    return false;
  }
  return true;
}

}  // namespace vemba::close
