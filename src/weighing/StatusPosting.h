#pragma once
// The status posting (`UPSTATUS`): adds a saved transaction's effect to its merchant's row of
// the daily `status` ledger, or takes it away again before a correction or on deletion. The
// period close uses the same posting to rebuild balances.

#include <memory>
#include <vector>

#include "base/Date.h"
#include "base/Status.h"
#include "yard/CloseGate.h"
#include "weighing/WeighingContext.h"

namespace vemba::weighing {

// Posts (sign +1) or reverses (sign −1) the current record of the table open as "wdata", of
// transaction kind 1-9:
// - the booking date and time are DAYOUT/TMOUT (kinds 1-6) or DATE/TIME (7-9); the status day
//   follows by the cut-off [Misc] TimeCut;
// - quantity = |WIN − WOUT| − ADJ_W (kind 4: WIN − WOUT − ADJ_W, signed), amount = XROUND(
//   quantity × PRICE / 1000) to [Misc] Decimal places;
// - kind 3 first books the seller (FARMER): M_TRN + amount, the fees MOVE, SCALE and ADJ_M
//   into M_MOV, M_SCL, M_OTH, P_TRN − quantity;
// - then the merchant (COMPANY): kind 1 M_BUY, P_IN, Q_W1; 2 the fees, P_OUT, Q_W2; 3 M_TRN −
//   amount, P_TRN + quantity, Q_W3; 4 the fees, P_MOV (signed), Q_W4; 5 the fees, P_INC,
//   Q_W5; 6 M_SCL, Q_W6; 7 M_IN, Q_R1; 8 M_OUT, Q_R2; 9 P_ADJ, Q_SK (7-9 by AMOUNT);
//   each times the sign. A row missing for the day and merchant is appended with DATE and CODE.
//   Each row is changed under its record lock (waiting until granted) and committed at once;
//   no column is changed when any of its new values would not fit its field.
// - posting plays sound cue 10 when `sound` is set, and a booking date before [Date] Active
//   (`CLASTAC`) moves Active back to it, written to the configuration file; a reversal never
//   moves it;
// - reversing with [Misc] Audit "Y" hands the fields that the screen's working values change to
//   the audit trail (the record as stored against the values about to be saved);
// - sets `CNEEDCALC` and selects wdata again;
// - a status day that a calculation on any station is rebuilding (yard::CloseGate) is waited
//   for up to the context's calculationWaitSeconds; after that nothing is posted, the operator
//   is told that the day is being calculated and Busy is returned. The calculation's own
//   postings (context.recalculating) neither wait nor flush each row.
// A failure (a table that cannot be read or written, a value that does not fit, an audit value
// that does not evaluate) is reported to the program's error handler and returned; the rows
// already committed stay.
// REQUIRES: 1 <= kind <= 9, sign is +1 or −1, "wdata" and "status" open in the context.
Status UPSTATUS(WeighingContext& context, int kind, int sign, bool sound = true);

// Passes for working days that a save writes a record into and posts (yard::DayPass). A save
// holds them from before it writes the record until its posting is committed, so that a period
// calculation on another station runs wholly before or wholly after it: a saved record is never
// counted twice. Empty for the calculation's own postings (context.recalculating).
using PostingPasses = std::vector<std::unique_ptr<yard::DayPass>>;

// Enters `days` (the status folder's gate) into `passes`, waiting for a calculation up to the
// context's calculationWaitSeconds. False when one is not granted: the operator has been told
// (or the failure reported), `passes` is empty and wdata is selected again.
bool enterPostingDays(WeighingContext& context, const std::vector<Date>& days,
                      PostingPasses& passes);

// Whether the current wdata record of `kind` counts in `status`: money and stock documents
// always, weighings once completed (STAT "2"). A weighing still waiting for its weigh-out was
// never posted, so saving or delete-marking it touches neither `status` nor the audit trail.
bool isPosted(WeighingContext& context, int kind);

// UPSTATUS(kind, sign) when the record counts (isPosted), else nothing: what a save does
// before writing an edited record (sign −1) and what delete-marking (−1) and unmarking (+1) do.
Status updateIfPosted(WeighingContext& context, int kind, int sign);

}  // namespace vemba::weighing
