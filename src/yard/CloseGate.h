#pragma once
// The coordination between the period calculation and the stations that post into the daily
// ledger, through byte locks on one small file in the data folder (`CLOSE.LCK`, beside
// `status`). Its contents are never used; only the locks matter:
// - one byte says that a calculation runs, so that only one runs at a time (exclusive);
// - one byte per working day says that the day is being recalculated (exclusive, held by the
//   calculation from before it clears the day until its balances are rolled forward) or that a
//   station is saving and posting into it (shared, held from before the record is written until
//   its posting is committed).
// So a ticket saved meanwhile is either in the source table before the calculation reads it and
// not posted a second time, or saved and posted after the calculation ends: never both.
// The locks are open-file-description locks: they conflict between two gates of one process as
// between two stations, and go away with the gate (or the process).

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/Date.h"
#include "base/Status.h"
#include "storage/File.h"

namespace vemba::yard {

class CloseGate {
 public:
  // The gate file of the data folder `dataFolder` (created when missing).
  static Result<std::unique_ptr<CloseGate>> open(storage::FileSystem& fs,
                                                 const std::string& dataFolder);
  // The file name in the data folder.
  static constexpr const char* kFileName = "CLOSE.LCK";

  CloseGate(const CloseGate&) = delete;
  CloseGate& operator=(const CloseGate&) = delete;
  ~CloseGate();

  // Takes the calculation's own lock, retrying for up to `wait` (zero: one try). Busy when
  // another calculation still holds it.
  Status lockCalculation(std::chrono::milliseconds wait);
  // Closes the working days `first` to `last` to postings, waiting until the stations that are
  // posting into them have finished. REQUIRES: lockCalculation succeeded, first <= last.
  Status closeDays(Date first, Date last);
  // Releases the days and the calculation's lock.
  Status release();

  // Enters working day `day` to save and post into it, retrying for up to `wait` while a
  // calculation holds it; Busy after that. Passes of one gate nest per day.
  Status enterDay(Date day, std::chrono::milliseconds wait);
  Status leaveDay(Date day);

 private:
  explicit CloseGate(std::unique_ptr<storage::File> file) : m_file(std::move(file)) {}
  std::unique_ptr<storage::File> m_file;
  std::map<std::int32_t, int> m_entered;  // day number → passes held
  bool m_calculating = false;
};

// Holds a pass for one working day for as long as it lives (CloseGate::enterDay).
class DayPass {
 public:
  // Opens the gate of `dataFolder` and enters `day`; ok() tells whether it was granted.
  DayPass(storage::FileSystem& fs, const std::string& dataFolder, Date day,
          std::chrono::milliseconds wait);
  DayPass(const DayPass&) = delete;
  DayPass& operator=(const DayPass&) = delete;
  ~DayPass();
  const Status& status() const { return m_status; }
  bool ok() const { return m_status.isOk(); }

 private:
  std::unique_ptr<CloseGate> m_gate;
  Date m_day;
  Status m_status;
};

}  // namespace vemba::yard
