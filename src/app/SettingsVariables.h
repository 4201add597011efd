#pragma once
// The settings as public values of the formula language (`CDRV1`, `FMAMOUNT`, `VARFILE` …), so
// that formulas, forms and layouts read what the settings hold at the moment they run. The
// signed-in user and `CNEEDCALC` are published from the session (publishSession).

#include "app/Settings.h"
#include "expr/Variables.h"

namespace vemba::app {

// Links every setting into `scope` under its name. `settings` must outlive the scope's use.
void publishSettings(Settings& settings, expr::Variables& scope);

}  // namespace vemba::app
