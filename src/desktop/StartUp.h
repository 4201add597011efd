#pragma once
// Start-up after the settings are read: sign-in, the period summary when the last calculated
// day lies before today, the main window, its message loop, and the closing of every table
// at the end. The steps themselves are the desktop's; this is their order and conditions, so
// that the order is tested without a display.

#include "app/Session.h"
#include "app/Settings.h"
#include "base/Date.h"

namespace vemba::desktop {

class StartUpSteps {
 public:
  virtual ~StartUpSteps() = default;
  // Closes every open table (before sign-in and when the program ends).
  virtual void closeTables() = 0;
  // The application icon, background brush, hand cursor and base font `OFONT0`.
  virtual void prepareLook() = 0;
  // `PASSWC`: true when a user signed in.
  virtual bool signIn() = 0;
  // `CLOSECALC(false)`.
  virtual void periodSummary() = 0;
  // Builds and shows the maximised main window, then plays cue 2.
  virtual void openMainWindow() = 0;
  // Runs the message loop until the main window has closed; the process's exit code.
  virtual int runMessageLoop() = 0;
};

// Runs the steps in order: close tables and clear `CUSER`; prepare the look; sign in (a
// refused sign-in skips to the end, quietly); the period summary when `CLASTAC` is before
// `today`; the main window; the message loop; close tables. Returns the exit code: the loop's,
// or 0 after a refused sign-in.
int runStartUp(StartUpSteps& steps, const app::Settings& settings, app::Session& session,
               Date today);

}  // namespace vemba::desktop
