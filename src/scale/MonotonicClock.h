#pragma once
// Milliseconds that only go forward, for the scale's silence time-out. Tests drive their own.

#include <chrono>
#include <cstdint>

namespace vemba::scale {

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  // Milliseconds since an arbitrary start; never decreases.
  virtual std::int64_t milliseconds() const = 0;
};

// The machine's steady clock.
class SteadyClock final : public MonotonicClock {
 public:
  std::int64_t milliseconds() const override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace vemba::scale
