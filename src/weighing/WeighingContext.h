#pragma once
// What the weighing operations (posting, balance line, credit warning, truck lookup, formulas)
// work with: the open tables and the program's services, by reference. A transaction screen
// makes one through WeighingSession; the period close can fill one over its own tables.

#include "app/ConfigFile.h"
#include "app/Session.h"
#include "app/Settings.h"
#include "base/Messages.h"
#include "errors/ErrorSink.h"
#include "platform/Clock.h"
#include "app/Sounds.h"
#include "storage/SharedAccess.h"
#include "storage/Workspace.h"
#include "weighing/ScreenHooks.h"
#include "weighing/WorkingValues.h"

namespace vemba::users {
class AuditTrail;
}

namespace vemba::weighing {

// The alias under which the screen's transaction table is open, and the ledger's.
inline constexpr const char* kWdata = "wdata";
inline constexpr const char* kStatus = "status";

struct WeighingContext {
  storage::Workspace& workspace;  // "wdata", "status" and the code tables open in it
  storage::SharedAccess& access;  // over `workspace`
  app::Settings& settings;
  Messages& messages;
  const platform::Clock& clock;
  errors::ErrorSink& errors;  // hears of a write or a formula that fails
  app::Session& session;      // the user stamped on records, the rights, CNEEDCALC
  WorkingValues& values;
  // Where [Date] Active is written when a posting moves it back; none: only CLASTAC changes.
  app::ConfigFile* config = nullptr;
  // Sound cue of a posting; none: silent.
  app::Sounds* sounds = nullptr;
  // Receives the changed fields when a posting is reversed; none: no audit rows.
  users::AuditTrail* audit = nullptr;
  // The screen's redraws; none: nothing to redraw.
  ScreenHooks* hooks = nullptr;
  // Set by the period calculation, which holds the days it re-posts into itself: its postings
  // neither wait at the calculation's gate nor flush each row (it flushes once at the end).
  bool recalculating = false;
  // How long a posting waits for a calculation of its day to end before it gives up.
  int calculationWaitSeconds = 30;
};

}  // namespace vemba::weighing
