#pragma once
// The rules of the calculation's range: which days a calculation covers when nobody is asked,
// when the range dialog must be shown, and which days its two fields accept.

#include "app/Settings.h"
#include "base/Date.h"
#include "base/Messages.h"

namespace vemba::close {

struct DayRange {
  Date first, last;
  bool operator==(const DayRange&) const = default;
};

class CloseRangeRules {
 public:
  // The longest range the dialog accepts is kMaxDays - 1 days after its first day; the first
  // day must lie less than kMaxAgeDays before today.
  static constexpr int kMaxDays = 60;
  static constexpr int kMaxAgeDays = 90;

  // `today` the calendar date, `currentDay` the working day of today and the time now (CUTDAY).
  // The references must outlive the rules.
  CloseRangeRules(const app::Settings& settings, Messages& messages, Date today, Date currentDay)
      : m_settings(settings), m_messages(messages), m_today(today), m_currentDay(currentDay) {}

  // From the last calculated day (`CLASTAC`) to the current working day. With no last
  // calculated day (an empty or unreadable [Date] Active) nothing has been calculated yet: the
  // range proposed is the current working day alone, and the dialog asks.
  DayRange proposed() const;

  // Whether the dialog is shown: when asked; when nothing has been calculated yet; when the
  // proposed range is more than kMaxDays apart.
  bool needsDialog(bool ask) const;

  // The first-day field: not before the lock date (DAYLOCK's message) and later than today
  // minus kMaxAgeDays. A refusal shows why.
  bool acceptFirst(Date first);
  // The last-day field: not before the lock date, not before the first day and less than
  // kMaxDays after it. A refusal shows why.
  bool acceptLast(Date first, Date last);

 private:
  const app::Settings& m_settings;
  Messages& m_messages;
  Date m_today, m_currentDay;
};

}  // namespace vemba::close
