/*
 * Retries an operation while it reports Busy, sleeping half a millisecond between attempts. The
 * time limit counts from the end of the first attempt, not from the call.
 */
#include "storage/BusyRetry.h"

#include <chrono>
#include <thread>

namespace vemba::storage {

Status retryWhileBusy(int seconds, const std::function<Status()>& attempt) {
  using Clock = std::chrono::steady_clock;
  Status s = attempt();
  const auto start = Clock::now();
  while (s.code() == StatusCode::Busy &&
         (seconds <= 0 || Clock::now() - start < std::chrono::seconds(seconds))) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    s = attempt();
  }
  return s;
}

}  // namespace vemba::storage
