#pragma once
// A clock that the demonstration history moves through the days: it stands on the moment it
// was last set to, so every "today" and "now" the screens read is the moment of the action
// being replayed. The machine's clock is never touched.

#include "platform/Clock.h"

namespace vemba::demo {

class SteppingClock final : public platform::Clock {
 public:
  explicit SteppingClock(DateTime start) : m_at(start) {}

  DateTime now() const override { return m_at; }

  // Stands on `at` until moved again.
  void moveTo(DateTime at) { m_at = at; }

 private:
  DateTime m_at;
};

}  // namespace vemba::demo
