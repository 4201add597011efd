#pragma once
// The period calculation (`CALCLOOP`): rebuilds the daily ledger `status` of a range of working
// days from the source tables and rolls every merchant's balances forward day by day with the
// service charge and the interest.
//
// The folders are the services' `CDRV1`, `CDRV2` and `CDRV4`; [Date] Active is written to their
// configuration file.
// 1. Opens the merchant table `Company` (tables folder), `status` (data folder) and the
//    merchant list `R_`+user (work folder, made anew, alias "CodeList", index on "code" built
//    anew).
// 2. Clearing: every status row dated first..last has its postings, counters and charges set to
//    0 and TIME to blanks; the brought-forward M_BEG and P_BEG stay. A row not deleted with
//    a brought-forward money or goods balance puts its merchant on the list.
// 3. Steps 1-9: every record of Wdata1-Wdata6 (completed, weighed out within the range), Money1,
//    Money2 and Stock (dated within the range), not deleted, is posted again through UPSTATUS;
//    its merchant goes on the list, and for a sale-transfer the selling merchant as well (so
//    that money transferred to a seller without any balance yet is carried forward too).
// 4. Roll-forward: for each merchant on the list in code order and each day of the range, the
//    day's service charge and interest are written to its row (added when missing) and its
//    closing money and goods balances to the next day's row (likewise) as M_BEG and P_BEG.
// 5. CNEEDCALC is cleared and [Date] Active set to the last day.
// Rows change under record locks that are waited for without limit; the rows are flushed to
// disk together at the end of each stage.
//
// A table that cannot be opened stops the run after the table layer's message: before step 3
// nothing has changed; in steps 1-9 the postings redone so far stay, the balances are not
// rolled forward and Active and CNEEDCALC are left as they were, so the next calculation
// redoes the range.
// REQUIRES: first and last not empty, first <= last; the caller holds the calculation gate
// with the days first..last+1 closed (CLOSECALC does).

#include "base/Date.h"
#include "close/CalcProgress.h"
#include "app/Services.h"

namespace vemba::close {

enum class CalcOutcome {
  Done,              // rolled forward, Active written
  TablesNotOpened,   // merchant, status or work table: nothing changed
  SourceNotOpened,   // a source table: the range is cleared and partly re-posted
  Failed,            // a read or write failed (reported to the error handler)
};

CalcOutcome CALCLOOP(app::Services& services, CalcProgress& progress, Date first, Date last);

// The name of the merchant list of user `user` in the work folder: "R_" + the code, trimmed.
std::string merchantListName(std::string_view user);

}  // namespace vemba::close
