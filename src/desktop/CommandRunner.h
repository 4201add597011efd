#pragma once
// What happens when an entry of the main window is chosen: the rights check first, then the
// routine the entry starts. The routines come from a table that each screen's code fills in
// as it is built (ScreenWiring.cpp); an entry whose routine is not in the table says so in a
// Thai message after the rights check.

#include <functional>
#include <map>

#include "app/Settings.h"
#include "desktop/Command.h"
#include "base/Messages.h"
#include "users/Rights.h"

namespace vemba::desktop {

// A routine started from the main window. `level` is the signed-in user's level for the
// entry's right (0 for an entry without one): COMSTATUS and AUDITLIST take it.
using CommandAction = std::function<void(int level)>;

class ScreenTable {
 public:
  void set(Command command, CommandAction action) { m_actions[command] = std::move(action); }
  // The routine of `command`, or nullptr while its screen is not built.
  const CommandAction* find(Command command) const;

  // `CLOSECALC(false)`: the period summary without its dialog, which start-up runs when the
  // last calculated day lies before today. Empty until the period summary is built.
  std::function<void()> quietPeriodSummary;

 private:
  std::map<Command, CommandAction> m_actions;
};

class CommandRunner {
 public:
  // Every reference must outlive the runner; the table may be filled in after it is made.
  CommandRunner(const app::Settings& settings, Messages& messages, users::Access& access,
                const ScreenTable& screens)
      : m_settings(settings), m_messages(messages), m_access(access), m_screens(screens) {}

  // The routine an entry starts on this station: its client routine when the entry has one
  // and [Misc] Server (`CSERVER`) is not "Y".
  Command resolve(const CommandEntry& entry) const;

  // AUTHCHK(right, 1) when the entry has a right (nothing more when it refuses), then the
  // routine with the user's level for that right, or the message that it is not available
  // yet, titled with the entry's caption.
  void run(const CommandEntry& entry);

 private:
  const app::Settings& m_settings;
  Messages& m_messages;
  users::Access& m_access;
  const ScreenTable& m_screens;
};

}  // namespace vemba::desktop
