/*
 * Coordinates the calculation and the posting stations through byte locks on one open gate file.
 * open finds or creates that file. The calculation takes byte 0 and then a run of day bytes.
 * Stations take shared day bytes through enterDay and leaveDay, and m_entered counts those passes
 * per day. DayPass ties one gate and one day to a scope.
 */
#include "yard/CloseGate.h"

#include <thread>

#include "storage/SharedAccess.h"

namespace vemba::yard {
namespace {

constexpr std::uint64_t kCalculationByte = 0;
// Day bytes start at 16, so day number 5 locks byte 21 and never overlaps the calculation's byte
// 0.
constexpr std::uint64_t kFirstDayByte = 16;
constexpr auto kRetryPause = std::chrono::milliseconds(20);

std::uint64_t dayByte(Date day) {
  // Every day number of zero or below maps to byte 16.
  return kFirstDayByte + static_cast<std::uint64_t>(day.dayNumber() > 0 ? day.dayNumber() : 0);
}

// Tries `attempt` until it is not Busy or `wait` has passed.
template <typename Attempt>
Status retrying(std::chrono::milliseconds wait, Attempt&& attempt) {
  // With a zero wait the deadline has already passed after the first Busy, so there is exactly one
  // try. Any status other than Busy returns at once.
  const auto until = std::chrono::steady_clock::now() + wait;
  for (;;) {
    Status s = attempt();
    if (s.code() != StatusCode::Busy || std::chrono::steady_clock::now() >= until) return s;
    std::this_thread::sleep_for(kRetryPause);
  }
}

}  // namespace

Result<std::unique_ptr<CloseGate>> CloseGate::open(storage::FileSystem& fs,
                                                   const std::string& dataFolder) {
  std::string path = storage::joinPath(dataFolder, kFileName);
  // An existing file whose name differs only in case is reused, so no second gate file appears
  // beside it.
  if (auto existing = fs.findIgnoringCase(path)) path = *existing;
  auto file = fs.open(path, storage::OpenMode::ReadWrite);
  if (!file && file.status().code() == StatusCode::NotFound) {
    file = fs.open(path, storage::OpenMode::CreateNew);
    // Another station made it first.
    if (!file && file.status().code() == StatusCode::Busy) {
      file = fs.open(path, storage::OpenMode::ReadWrite);
    }
  }
  if (!file) return file.status();
  return std::unique_ptr<CloseGate>(new CloseGate(std::move(*file)));
}

CloseGate::~CloseGate() {
  Status released = release();
  (void)released;
}

Status CloseGate::lockCalculation(std::chrono::milliseconds wait) {
  Status s = retrying(wait, [this] {
    return m_file->lock(kCalculationByte, 1, storage::LockType::Write, false);
  });
  // The flag is set only on success, so release and the destructor unlock only what this gate
  // took.
  if (s) m_calculating = true;
  return s;
}

Status CloseGate::closeDays(Date first, Date last) {
  const std::uint64_t from = dayByte(first);
  // Both ends are inclusive, so days 5 to 7 lock 3 bytes from byte 21. This call passes true where
  // the retried locks pass false, and it is not retried.
  return m_file->lock(from, dayByte(last) - from + 1, storage::LockType::Write, true);
}

Status CloseGate::release() {
  if (!m_calculating) return Status::ok();
  m_calculating = false;
  return m_file->unlock(0, 0);  // the whole file: the calculation's byte and its days
}

Status CloseGate::enterDay(Date day, std::chrono::milliseconds wait) {
  // operator[] inserts a zero count for a new day. The erase below removes it again when the lock
  // is refused, so m_entered only holds days that are actually locked.
  int& passes = m_entered[day.dayNumber()];
  // A further pass on the same gate only raises the count; the shared byte stays locked once.
  if (passes > 0) {
    ++passes;
    return Status::ok();
  }
  Status s = retrying(wait, [this, day] {
    return m_file->lock(dayByte(day), 1, storage::LockType::Read, false);
  });
  if (s) {
    passes = 1;
  } else {
    m_entered.erase(day.dayNumber());
  }
  return s;
}

Status CloseGate::leaveDay(Date day) {
  const auto it = m_entered.find(day.dayNumber());
  if (it == m_entered.end()) return Status::ok();
  // Only the last pass of a day unlocks its byte. A day that was never entered is ignored.
  if (--it->second > 0) return Status::ok();
  m_entered.erase(it);
  return m_file->unlock(dayByte(day), 1);
}

DayPass::DayPass(storage::FileSystem& fs, const std::string& dataFolder, Date day,
                 std::chrono::milliseconds wait)
    : m_day(day) {
  auto gate = CloseGate::open(fs, dataFolder);
  if (!gate) {
    m_status = gate.status();
    return;
  }
  m_gate = std::move(*gate);
  m_status = m_gate->enterDay(day, wait);
  // On refusal the gate is dropped, so the destructor has no day to leave.
  if (!m_status) m_gate.reset();
}

DayPass::~DayPass() {
  if (m_gate) {
    Status left = m_gate->leaveDay(m_day);
    (void)left;
  }
}

}  // namespace vemba::yard
