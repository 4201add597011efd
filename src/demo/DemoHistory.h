#pragma once
// The demonstration yard's past: about two months of weighings, deposits, withdrawals, stock
// adjustments, corrections and deletion marks, saved day by day through the screens (DemoDesk)
// at the moments of the plan (DemoPlan) on a stepping clock, then the period close over the
// whole range, so that the yard opens with real balances. The same seed and the same day give
// the same yard.

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/Date.h"
#include "base/Status.h"
#include "platform/Clock.h"

namespace vemba::demo {

struct HistoryOptions {
  std::filesystem::path configFile;      // the yard's VEMBA.INI
  std::string operatorCode = "SOMPONG";  // CP874: weighs the trucks
  std::string adminCode = "ADMIN";       // CP874: documents, corrections, marks and the close
  int days = 60;                         // 1-60, ending yesterday
  std::uint32_t seed = 18;
};

struct HistorySummary {
  Date first, last;
  int weighings = 0;  // tickets saved
  int waiting = 0;    // of them still waiting for the weigh-out (not marked)
  int deposits = 0, withdrawals = 0, adjustments = 0;
  int corrections = 0, marks = 0;
};

// Makes the history of the `days` days before the clock's today in a yard just made with the
// demonstration codes, and closes it up to yesterday: [Date] Lock becomes its first day and
// [Date] Active yesterday. Fails with the reason when a screen refuses an action or the close
// does not finish (the reason in CP874).
Result<HistorySummary> makeHistory(const HistoryOptions& options, const platform::Clock& clock);

// One line saying what was made (plain ASCII).
std::string describe(const HistorySummary& summary);

}  // namespace vemba::demo
