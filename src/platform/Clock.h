#pragma once
// The one source of "today" and "now" in the program. VEMBA_NOW="yyyy-mm-dd hh:mm:ss" in the
// environment pins it, so tests and demos are reproducible.

#include <memory>
#include <optional>
#include <string_view>

#include "base/Date.h"

namespace vemba::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
  Date today() const { return now().date; }
};

// The machine's local time.
class SystemClock final : public Clock {
 public:
  DateTime now() const override;
};

// A clock that stands still until told otherwise (tests move it with set()).
class FixedClock final : public Clock {
 public:
  explicit FixedClock(DateTime at) : m_at(at) {}
  DateTime now() const override { return m_at; }
  void set(DateTime at) { m_at = at; }

 private:
  DateTime m_at;
};

// Reads "yyyy-mm-dd hh:mm:ss" (or "yyyy-mm-dd"); nothing when the text is not such a moment.
std::optional<DateTime> parseMoment(std::string_view text);

// A FixedClock when VEMBA_NOW holds a moment, else the SystemClock.
std::unique_ptr<Clock> clockFromEnvironment();

}  // namespace vemba::platform
