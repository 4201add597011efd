/*
 * Runs the start-up steps in a fixed order; a refused sign-in falls through to the same final
 * table close as a completed session.
 */
#include "desktop/StartUp.h"

namespace vemba::desktop {

int runStartUp(StartUpSteps& steps, const app::Settings& settings, app::Session& session,
               Date today) {
  steps.closeTables();
  session.CUSER.clear();
  steps.prepareLook();
  int code = 0;
  if (steps.signIn()) {
    // The comparison is strict, so a last calculated day equal to today skips the summary.
    if (settings.CLASTAC < today) steps.periodSummary();
    steps.openMainWindow();
    code = steps.runMessageLoop();
  }
  steps.closeTables();
  return code;
}

}  // namespace vemba::desktop
