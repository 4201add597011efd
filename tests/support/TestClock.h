#pragma once
// The clock for tables a test makes, opens or changes outside a temporary yard (whose services
// have their own fixed clock). It stands at one moment, so the date a changed table's header
// carries never depends on the day the tests run.

#include "base/Date.h"
#include "platform/Clock.h"

namespace vemba::testing {

// 2 March 2026, 10:00:00. Never moved: a test that needs a moving clock makes its own.
inline const platform::Clock& testClock() {
  static const platform::FixedClock clock{DateTime{*Date::fromYmd(2026, 3, 2), 10 * 3600}};
  return clock;
}

}  // namespace vemba::testing
