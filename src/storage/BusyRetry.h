#pragma once
// The one wait for another station: a lock, an append or an open that fails only because another
// station holds the file or the record is tried again until it succeeds or the time is up.

#include <functional>

#include "base/Status.h"

namespace vemba::storage {

// Calls `attempt` until it succeeds or fails with a code other than Busy. After the first Busy it
// keeps trying for `seconds` (0: without limit), giving up the processor for a moment between
// two attempts so the station holding the lock is not starved. Returns the last attempt's status.
Status retryWhileBusy(int seconds, const std::function<Status()>& attempt);

}  // namespace vemba::storage
