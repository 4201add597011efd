/*
 * Posts a wdata record into the status table of daily sums, one row per working day and merchant
 * code. UPSTATUS reads the record into a Booking, works out its day, quantity and amount, and
 * takes a day pass through enterPostingDays. It then adds signed sums to the merchant's row (and
 * the seller's row for kind 3) through addToRow, which locks, appends when needed, checks and
 * writes. Afterwards it flags the calculation as needed, moves the roll-forward date back when the
 * day is older, and sounds or audits. Failures go to the error handler through reported.
 */
#include "weighing/StatusPosting.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "errors/ErrorHandler.h"
#include "base/Cp874.h"
#include "storage/FieldCodec.h"
#include "storage/WorkingDay.h"
#include "users/AuditTrail.h"
#include "weighing/FieldRead.h"
#include "weighing/StatusRow.h"
#include "weighing/WeighCalc.h"
#include "yard/CloseGate.h"

namespace vemba::weighing {
namespace {

// One column of a status row and the signed amount to add to it.
struct Addition {
  const char* column;
  double delta;
};

// The record's posting data: weighings (kinds 1-6) use the weigh-out date and time and the weights
// and charges, while documents use the document date, time and AMOUNT.
struct Booking {
  Date date;
  std::string time;
  std::string ticket, company, seller;
  double win = 0, wout = 0, adjW = 0, price = 0, move = 0, scale = 0, adjM = 0, amount = 0;
};

Result<Booking> readBooking(storage::Table& wdata, int kind) {
  Booking b;
  const bool weighing = kind <= 6;
  Status s = Status::ok();
  // Keeps the first failure: later fields are still read, but their results are discarded, and the
  // failing status is returned instead of the booking.
  auto take = [&s](auto result, auto& into) {
    if (!s) return;
    if (result) {
      into = std::move(*result);
    } else {
      s = result.status();
    }
  };
  take(fieldDate(wdata, weighing ? "DAYOUT" : "DATE"), b.date);
  take(fieldText(wdata, weighing ? "TMOUT" : "TIME"), b.time);
  take(fieldText(wdata, "TICKET"), b.ticket);
  take(fieldText(wdata, "COMPANY"), b.company);
  if (weighing) {
    take(fieldText(wdata, "FARMER"), b.seller);
    take(fieldNumber(wdata, "WIN"), b.win);
    take(fieldNumber(wdata, "WOUT"), b.wout);
    take(fieldNumber(wdata, "ADJ_W"), b.adjW);
    take(fieldNumber(wdata, "PRICE"), b.price);
    take(fieldNumber(wdata, "MOVE"), b.move);
    take(fieldNumber(wdata, "SCALE"), b.scale);
    take(fieldNumber(wdata, "ADJ_M"), b.adjM);
  } else {
    take(fieldNumber(wdata, "AMOUNT"), b.amount);
  }
  if (!s) return s;
  return b;
}

// Adds to the row of (day, code), appending it when the day has none for the code. Every new
// value is checked against its field before any is written.
Status addToRow(WeighingContext& c, storage::Table& status, Date day, std::string_view code,
                const std::vector<Addition>& additions) {
  c.workspace.select(kStatus);
  auto found = seekStatusRow(status, day, code);
  if (!found) return found.status();
  // An existing row needs only its record lock.
  if (*found) {
    if (!c.access.REC_LOCK(0)) return c.access.lastFailure();
  } else {
    // Another station may be creating the same row: look again under the file lock, so that
    // exactly one row per day and merchant is ever appended. The lock is released with the
    // row's own below.
    if (!c.access.FIL_LOCK(0)) return c.access.lastFailure();
    // The row is sought again under the file lock, so that only the station holding it decides
    // whether to append.
    found = seekStatusRow(status, day, code);
    if (!found) {
      Status unlocked = status.unlock();
      (void)unlocked;
      return found.status();
    }
  }
  if (!*found) {
    if (!c.access.ADD_REC(0)) {
      Status unlocked = status.unlock();
      (void)unlocked;
      return c.access.lastFailure();
    }
    // The new row gets its DATE and CODE at once, so the next seek for this day and code finds it.
    const auto dateField = status.fieldIndex("DATE");
    const auto codeField = status.fieldIndex("CODE");
    Status s = dateField && codeField
                   ? status.putDate(*dateField, day)
                   : Status::error(StatusCode::Invalid, "status has no DATE or CODE field");
    if (s) s = status.putText(*codeField, code);
    if (!s) {
      Status unlocked = status.unlock();
      (void)unlocked;
      return s;
    }
  }
  std::vector<std::pair<int, double>> values;
  Status s = Status::ok();
  // Every sum is checked against its field's length and decimals before the first put, so a sum
  // too wide for its field writes nothing.
  for (const Addition& a : additions) {
    const auto field = status.fieldIndex(a.column);
    if (!field) {
      s = Status::error(StatusCode::Invalid, std::string("status has no column ") + a.column);
      break;
    }
    auto old = status.number(*field);
    if (!old) {
      s = old.status();
      break;
    }
    const double value = *old + a.delta;
    const storage::FieldInfo& info = status.fields()[static_cast<std::size_t>(*field)];
    if (auto fits = storage::codec::numberText(value, info.length, info.decimals); !fits) {
      s = fits.status();
      break;
    }
    values.emplace_back(*field, value);
  }
  for (const auto& [field, value] : values) {
    if (!s) break;
    s = status.putNumber(field, value);
  }
  // While recalculating, the sums are written but not committed here.
  if (s && !c.recalculating) s = status.commit();
  Status unlocked = status.unlock();
  // A write failure wins over an unlock failure; otherwise the unlock's status is returned.
  return s ? unlocked : s;
}

// sign is -1 for a reversal. Kind 1 reversing 2,000 kg for 5,000 gives M_BUY -5000, P_IN -2000 and
// Q_W1 -1. Kind 3 books M_TRN with the opposite sign, and any kind above 8 falls to the stock
// adjustment columns.
std::vector<Addition> merchantAdditions(int kind, const Booking& b, double quantity,
                                        double amount, double sign) {
  switch (kind) {
    case 1:
      return {{"M_BUY", sign * amount}, {"P_IN", sign * quantity}, {"Q_W1", sign}};
    case 2:
      return {{"M_MOV", sign * b.move}, {"M_SCL", sign * b.scale}, {"M_OTH", sign * b.adjM},
              {"P_OUT", sign * quantity}, {"Q_W2", sign}};
    case 3:
      return {{"M_TRN", -sign * amount}, {"P_TRN", sign * quantity}, {"Q_W3", sign}};
    case 4:
      return {{"M_MOV", sign * b.move}, {"M_SCL", sign * b.scale}, {"M_OTH", sign * b.adjM},
              {"P_MOV", sign * quantity}, {"Q_W4", sign}};
    case 5:
      return {{"M_MOV", sign * b.move}, {"M_SCL", sign * b.scale}, {"M_OTH", sign * b.adjM},
              {"P_INC", sign * quantity}, {"Q_W5", sign}};
    case 6:
      return {{"M_SCL", sign * b.scale}, {"Q_W6", sign}};
    case 7:
      return {{"M_IN", sign * b.amount}, {"Q_R1", sign}};
    case 8:
      return {{"M_OUT", sign * b.amount}, {"Q_R2", sign}};
    default:
      return {{"P_ADJ", sign * b.amount}, {"Q_SK", sign}};
  }
}

// A success passes through unchanged. A failure is raised as a write error that allows a default
// reply, and the same status is returned so callers can return the result directly.
Status reported(errors::ErrorSink& sink, Status s, const char* operation, const std::string& file) {
  if (s) return s;
  errors::ErrorInfo info;
  info.genCode = errors::GenCode::Write;
  info.subsystem = "VEMBA";
  info.description = s.message();
  info.operation = operation;
  info.fileName = file;
  info.canDefault = true;
  sink.raise(info);
  return s;
}

}  // namespace

bool enterPostingDays(WeighingContext& c, const std::vector<Date>& days, PostingPasses& passes) {
  passes.clear();
  // A recalculation takes no passes, and when no status table is open nothing is posted, so both
  // go ahead.
  if (c.recalculating) return true;
  const storage::Table* status = c.workspace.find(kStatus);
  if (status == nullptr) return true;  // nothing is posted
  const std::string folder = std::filesystem::path(status->path()).parent_path().string();
  for (const Date day : days) {
    // One pass per day, taken in the status table's folder, waiting up to calculationWaitSeconds.
    const auto& pass = passes.emplace_back(std::make_unique<yard::DayPass>(
        c.access.fileSystem(), folder, day, std::chrono::seconds(c.calculationWaitSeconds)));
    if (pass->ok()) continue;
    const Status refused = pass->status();
    // Any refusal drops every pass already taken, so a caller gets either all the days or none.
    passes.clear();
    c.workspace.select(kWdata);
    // A busy day asks the user to save again later; any other refusal goes to the error handler.
    if (refused.code() == StatusCode::Busy) {
      c.messages.alert(text::th("กำลังคำนวณข้อมูลของวันที่ ") + day.toDmy() +
                           text::th(" อยู่ บันทึกรายการนี้ไม่ได้ในขณะนี้ กรุณาบันทึกใหม่อีกครั้ง"),
                       text::th("  ส่วนบันทึกข้อมูล"));
    } else {
      (void)reported(c.errors, refused, "UPSTATUS", status->path());
    }
    return false;
  }
  return true;
}

Status UPSTATUS(WeighingContext& c, int kind, int sign, bool sound) {
  storage::Table* wdata = c.workspace.find(kWdata);
  storage::Table* status = c.workspace.find(kStatus);
  if (wdata == nullptr || status == nullptr) {
    return reported(c.errors, Status::error(StatusCode::Invalid, "wdata and status must be open"),
                    "UPSTATUS", {});
  }
  auto booking = readBooking(*wdata, kind);
  if (!booking) return reported(c.errors, booking.status(), "UPSTATUS", wdata->path());
  const Booking& b = *booking;
  // The posting day is derived by storage::CUTDAY from CCUTTM and the record's date and time, not
  // taken from the date alone.
  const Date day = storage::CUTDAY(c.settings.CCUTTM, b.date, b.time);
  const double quantity = postedQuantity(kind, b.win, b.wout, b.adjW);
  const double amount = weighingAmount(quantity, b.price, amountRules(c.settings));
  // Any negative sign reverses and anything else posts: -5 acts as -1, and 0 as +1.
  const double s = sign < 0 ? -1 : 1;

  // A day that a calculation on any station is rebuilding is not posted into until it ends.
  PostingPasses passes;
  // The refusal was already shown or raised inside enterPostingDays, so it is not reported again.
  if (!enterPostingDays(c, {day}, passes)) return Status::error(StatusCode::Busy, "day being calculated");

  Status posted = Status::ok();
  // Kind 3 first posts the seller's (FARMER) row with M_TRN at +amount and P_TRN at -quantity, the
  // opposite signs of the merchant's row. When the seller's row fails, the merchant's row is not
  // touched.
  if (kind == 3) {
    posted = addToRow(c, *status, day, b.seller,
                      {{"M_TRN", s * amount}, {"M_MOV", s * b.move}, {"M_SCL", s * b.scale},
                       {"M_OTH", s * b.adjM}, {"P_TRN", -s * quantity}});
  }
  if (posted) posted = addToRow(c, *status, day, b.company, merchantAdditions(kind, b, quantity, amount, s));
  // addToRow left status selected.
  c.workspace.select(kWdata);
  if (!posted) return reported(c.errors, posted, "UPSTATUS", status->path());
  // Set only once every row has been posted.
  c.session.CNEEDCALC = true;

  // The day's balances changed, so every later day must be rolled forward again: posting or
  // reversing alike (a delete-marked old ticket changes its day as much as a new one does).
  if (!b.date.isEmpty() && b.date < c.settings.CLASTAC) {
    // With a configuration file the earlier date is saved there; without one only the in-memory
    // CLASTAC moves back.
    if (c.config != nullptr) {
      Status saved = app::saveActiveDate(c.settings, *c.config, b.date);
      (void)reported(c.errors, saved, "UPSTATUS", c.config->path().string());
    } else {
      c.settings.CLASTAC = b.date;
    }
  }
  // A posting sounds cue 10 only when asked. A reversal is audited when CAUDITR is "Y"; an audit
  // failure is returned even though the rows are already posted.
  if (s > 0) {
    if (sound && c.sounds != nullptr) c.sounds->TSOUND(10);
  } else if (c.audit != nullptr && text::upper(text::trimView(c.settings.CAUDITR)) == "Y") {
    Status audited = c.audit->auditReversal(kind, b.ticket);
    c.workspace.select(kWdata);
    if (!audited) return reported(c.errors, audited, "AUDITADD", {});
  }
  return Status::ok();
}

bool isPosted(WeighingContext& c, int kind) {
  // Money and stock documents always count. Weighings count only when completed (STAT "2"), and a
  // missing wdata counts as not posted.
  if (kind >= 7) return true;
  storage::Table* wdata = c.workspace.find(kWdata);
  if (wdata == nullptr) return false;
  return text::trimView(textOf(*wdata, "STAT")) == "2";
}

Status updateIfPosted(WeighingContext& c, int kind, int sign) {
  return isPosted(c, kind) ? UPSTATUS(c, kind, sign) : Status::ok();
}

}  // namespace vemba::weighing
