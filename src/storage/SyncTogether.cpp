/*
 * Runs the flush jobs at the same time, job 0 on the calling thread. It joins every thread before
 * looking at any result and then reports the first failure in job order.
 */
#include "storage/SyncTogether.h"

#include <thread>

namespace vemba::storage {

Status syncTogether(const std::vector<std::function<Status()>>& jobs) {
  if (jobs.empty()) return Status::ok();
  std::vector<Status> results(jobs.size());
  std::vector<std::thread> threads;
  threads.reserve(jobs.size() - 1);
  for (std::size_t i = 1; i < jobs.size(); ++i) {
    threads.emplace_back([&, i] { results[i] = jobs[i](); });
  }
  results[0] = jobs[0]();
  for (auto& t : threads) t.join();
  for (auto& r : results) {
    if (!r) return r;
  }
  return Status::ok();
}

}  // namespace vemba::storage
