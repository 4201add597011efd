#pragma once
// Flushing several files to disk at once. Each flush waits for the disk; flushes issued
// together overlap there, so a commit of a table and its indexes waits about as long as for
// one file instead of the sum.

#include <functional>
#include <vector>

#include "base/Status.h"

namespace vemba::storage {

// Runs every job at the same time (the first on the calling thread, the others on threads of
// their own) and returns when all have finished: ok, or the first failure in job order.
Status syncTogether(const std::vector<std::function<Status()>>& jobs);

}  // namespace vemba::storage
