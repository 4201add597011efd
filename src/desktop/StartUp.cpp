#include "desktop/StartUp.h"

namespace vemba::desktop {

int runStartUp(StartUpSteps& steps, app::Settings& settings, Date today) {
  steps.closeTables();
  settings.CUSER.clear();
  steps.prepareLook();
  int code = 0;
  if (steps.signIn()) {
    if (settings.CLASTAC < today) steps.periodSummary();
    steps.openMainWindow();
    code = steps.runMessageLoop();
  }
  steps.closeTables();
  return code;
}

}  // namespace vemba::desktop
