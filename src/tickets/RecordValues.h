#pragma once
// The working values of a stored transaction record, as a screen holds them while it shows
// the record: every field, the merchant's, seller's and product's names from the related code
// tables when they are open, and the computed figures (net weight, quantity, amount, total).
// Printing a stored record without its screen (`vembactl ticket`) loads them so that forms
// read `cNet`, `cAmount` … as they do when printed from the screen.

#include "app/Settings.h"
#include "storage/Workspace.h"
#include "weighing/WorkingValues.h"

namespace vemba::tickets {

// Loads the current record of `wdata` (a table of kind 1-9) into `values`. Names come from
// the tables open under "Company", "Farmer" (kind 1; the merchant table for kind 3) and
// "Product" when they stand on the record's codes. The net weight counts for a completed
// weighing (STAT "2") only, as on the screen.
void loadRecordValues(int kind, storage::Workspace& workspace, weighing::WorkingValues& values,
                      const app::Settings& settings);

}  // namespace vemba::tickets
