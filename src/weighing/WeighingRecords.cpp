/*
 * Drives one weighing screen's record cycle over wdata. PROCDISP loads the current record into the
 * working values, recomputes them and checks the record's seal. PROCSAVE validates the values,
 * then either appends a weigh-in or rewrites the record last displayed, and posts completed
 * tickets to the status ledger. PROCDISP takes a snapshot (record number, byte signature,
 * completed flag) that PROCSAVE relies on to return to the record and to notice changes from
 * another station. A save therefore has to follow a display of that same record.
 */
#include "weighing/WeighingRecords.h"

#include <cstring>
#include <random>

#include "base/Cp874.h"
#include "errors/ErrorHandler.h"
#include "storage/Counters.h"
#include "storage/WorkingDay.h"
#include "weighing/CreditCheck.h"
#include "weighing/FieldRead.h"
#include "weighing/StatusPosting.h"
#include "yard/RecordSeal.h"

namespace vemba::weighing {
namespace {

const char* const kSaveTitle = "  ส่วนบันทึกข้อมูล";

// The NAME of `code` in the code table open as `alias`; the table goes back to the record it
// stood on, so the relation from wdata still holds.
std::string nameOfCode(storage::Workspace& workspace, const char* alias, std::string_view code) {
  storage::Table* table = workspace.find(alias);
  // A missing table or a blank code gives an empty name without seeking.
  if (table == nullptr || text::trimView(code).empty()) return {};
  const std::uint32_t remembered = table->recNo();
  const bool wasEof = table->eof();
  std::string name;
  if (table->seek(text::padRight(code, fieldWidth(*table, "CODE", 10))) && table->found()) {
    name = textOf(*table, "NAME");
  }
  // Returns to the saved record, or to record 0 if the table stood at end of file. The result is
  // ignored.
  Status back = wasEof ? table->goTo(0) : table->goTo(remembered);
  (void)back;
  return name;
}

// No seek happens here: the name comes from whatever record the code table currently stands on.
std::string nameHere(storage::Workspace& workspace, const char* alias) {
  storage::Table* table = workspace.find(alias);
  return table != nullptr ? textOf(*table, "NAME") : std::string();
}

}  // namespace

WeighingRecords::WeighingRecords(int kind, RecordParts parts)
    : m_kind(kind), m_parts(std::move(parts)), m_random(m_parts.random) {
  // With no random source supplied, a Mersenne Twister seeded from random_device supplies the low
  // 16 bits of each draw.
  if (!m_random) {
    m_random = [engine = std::mt19937(std::random_device{}())]() mutable {
      return static_cast<std::uint16_t>(engine() & 0xFFFF);
    };
  }
}

void WeighingRecords::loadValues(storage::Table& t, bool blank) {
  WorkingValues& v = m_parts.context.values;
  storage::Workspace& ws = m_parts.context.workspace;
  const WeighingKind& k = weighingKind(m_kind);
  auto date = [&t](const char* field) { return dateOf(t, field); };
  v.cTicket = textOf(t, "TICKET");
  v.cTruck = textOf(t, "TRUCK");
  v.cCompany = textOf(t, "COMPANY");
  // A blank record gets no names, since the code tables are not standing on a related record.
  v.cComName = blank ? std::string() : nameHere(ws, "Company");
  v.cFarmer = k.sellerLabel[0] != '\0' ? textOf(t, "FARMER") : std::string();
  // Kind 3's seller is a merchant code, so its name is looked up in Company. Other kinds that have
  // a seller read the stored FMNAME.
  v.cFMname = k.sellerIsMerchant ? nameOfCode(ws, "Company", v.cFarmer)
              : k.sellerLabel[0] != '\0' ? textOf(t, "FMNAME")
                                         : std::string();
  v.cProduct = k.hasProduct ? textOf(t, "PRODUCT") : std::string();
  v.cProName = k.hasProduct && !blank ? nameHere(ws, "Product") : std::string();
  v.cRemark1 = textOf(t, "REMARK1");
  v.cRemark2 = k.remarks >= 2 ? textOf(t, "REMARK2") : std::string();
  v.cRemark3 = k.remarks >= 3 ? textOf(t, "REMARK3") : std::string();
  v.cDayin = date("DAYIN");
  v.cTmin = textOf(t, "TMIN");
  v.cWin = numberOf(t, "WIN");
  v.cDayOut = date("DAYOUT");
  v.cTmOut = textOf(t, "TMOUT");
  v.cWout = numberOf(t, "WOUT");
  // Fields a kind does not have read as 0, which keeps their fees and deductions out of WEIGHCALC.
  v.cAdj_W = k.hasDeductions ? numberOf(t, "ADJ_W") : 0;
  v.cPrice = k.hasPrice ? numberOf(t, "PRICE") : 0;
  v.cMove = k.hasDeductions ? numberOf(t, "MOVE") : 0;
  v.cScale = numberOf(t, "SCALE");
  v.cAdj_M = k.hasDeductions ? numberOf(t, "ADJ_M") : 0;
}

std::string WeighingRecords::stateText(storage::Table& t) const {
  // The deletion mark takes precedence over STAT.
  if (deletedOf(t)) return text::th("สั่งลบ");
  if (text::trimView(textOf(t, "STAT")) == "2") return text::th("ชั่งเสร็จแล้ว");
  return text::th("รอชั่งออก");
}

// The signature is the raw record with PRINT1 and PRINT2 blanked, so a ticket printed elsewhere,
// which only raises a print counter, does not count as a change in recheck. A record that cannot
// be read gives an empty signature.
std::string WeighingRecords::signature(storage::Table& t) {
  auto bytes = t.recordBytes();
  if (!bytes) return {};
  std::string sig(*bytes);
  for (const auto& f : t.fields()) {
    if (f.name == "PRINT1" || f.name == "PRINT2") {
      if (f.offset + f.length <= sig.size()) std::memset(sig.data() + f.offset, ' ', f.length);
    }
  }
  return sig;
}

void WeighingRecords::PROCDISP() {
  WeighingContext& c = m_parts.context;
  storage::Table& t = *c.workspace.find(kWdata);
  c.workspace.select(kWdata);
  const bool blank = t.eof();
  loadValues(t, blank);
  m_parts.chain.WEIGHCALC(true, kMerchantField);
  c.workspace.select(kWdata);
  c.values.cStat = stateText(t);
  m_parts.context.values.cRecP = m_position.update(t);
  // This snapshot is what validate, enterDays, recheck and PROCSAVE use later.
  m_shownBlank = blank;
  m_shownDeleted = !blank && deletedOf(t);
  m_shownCompleted = !blank && text::trimView(textOf(t, "STAT")) == "2";
  m_shownRecno = blank ? 0 : t.recNo();
  m_shownSignature = blank ? std::string() : signature(t);
  // A blank record leaves m_sealHolds false but shows no warning.
  m_sealHolds = false;
  if (!blank) {
    auto fields = yard::readSealedFields(t);
    // If the sealed fields cannot be read, the seal counts as broken.
    m_sealHolds = fields && yard::sealHolds(yard::sealChecksum(*fields), numberOf(t, "DATA1"),
                                            numberOf(t, "DATA2"), numberOf(t, "DATA3"));
    // A broken seal plays three tones, replaces the state text and tells the operator.
    if (!m_sealHolds) {
      if (c.sounds != nullptr) {
        for (int hz : {500, 700, 900}) c.sounds->tone(hz);
      }
      c.values.cStat = text::th("ถูกแก้ไข");
      c.messages.info(text::th("ข้อมูลถูกทำการแก้ไขจากภายนอกระบบ !"),
                      text::th("   ส่วนทำการตรวจสอบความถูกต้อง"));
    }
  }
  if (c.hooks != nullptr) c.hooks->repaint();
}

bool WeighingRecords::validate() {
  WeighingContext& c = m_parts.context;
  const WorkingValues& v = c.values;
  const WeighingKind& k = weighingKind(m_kind);
  const bool sellerRequired = k.sellerLabel[0] != '\0';
  // A missing truck, merchant, or (for kinds with a seller) seller code stops the save.
  if (text::trimView(v.cTruck).empty() || text::trimView(v.cCompany).empty() ||
      (sellerRequired && text::trimView(v.cFarmer).empty())) {
    c.messages.info(text::th("การระบุข้อมูลยังไม่ครบถ้วน"), text::th(kSaveTitle));
    return false;
  }
  // The direction rule applies only once the ticket is weighed out: at a weigh-out, or when
  // editing a completed ticket.
  const bool weighedOut =
      v.cStep == Step::WeighOut || (v.cStep == Step::Edit && m_shownCompleted);
  if (weighedOut && ((k.direction > 0 && v.cWin < v.cWout) ||
                     (k.direction < 0 && v.cWin > v.cWout))) {
    // This is only a warning. For example, kind 1 with WIN 9000 and WOUT 12000 at weigh-out shows
    // the warning and still saves.
    c.messages.info(text::th(k.directionText()), text::th(kSaveTitle));
  }
  // Negative weights, on the other hand, stop the save.
  if (v.cWin < 0 || v.cWout < 0) {
    c.messages.info(text::th("ไม่รับน้ำหนักชั่งที่ติดลบ"), text::th(kSaveTitle));
    return false;
  }
  if (k.creditCheck) {
    const bool mayGoOn = CRCHECK(c);
    (void)mayGoOn;  // the warning is shown; the save goes on either way
    c.workspace.select(kWdata);
  }
  return true;
}

// Writes STAT first, then the kind's stored fields in order, then STAFF. After the first failure
// nothing else is written. Fields outside storedFields keep their stored values.
Status WeighingRecords::writeFields(storage::Table& t, const std::string& stat) {
  const WorkingValues& v = m_parts.context.values;
  auto put = [&t](std::string_view name, const auto& value) { return putField(t, name, value); };
  Status s = put("STAT", stat);
  for (const char* name : storedFields(m_kind)) {
    if (!s) break;
    const std::string_view n = name;
    if (n == "TICKET") s = put(name, v.cTicket);
    else if (n == "TRUCK") s = put(name, text::upper(v.cTruck));
    else if (n == "COMPANY") s = put(name, v.cCompany);
    else if (n == "FARMER") s = put(name, v.cFarmer);
    else if (n == "FMNAME") s = put(name, v.cFMname);
    else if (n == "PRODUCT") s = put(name, v.cProduct);
    else if (n == "REMARK1") s = put(name, v.cRemark1);
    else if (n == "REMARK2") s = put(name, v.cRemark2);
    else if (n == "REMARK3") s = put(name, v.cRemark3);
    else if (n == "DAYIN") s = put(name, v.cDayin);
    else if (n == "TMIN") s = put(name, v.cTmin);
    else if (n == "WIN") s = put(name, v.cWin);
    else if (n == "DAYOUT") s = put(name, v.cDayOut);
    else if (n == "TMOUT") s = put(name, v.cTmOut);
    else if (n == "WOUT") s = put(name, v.cWout);
    else if (n == "ADJ_W") s = put(name, v.cAdj_W);
    else if (n == "PRICE") s = put(name, v.cPrice);
    else if (n == "ADJ_M") s = put(name, v.cAdj_M);
    else if (n == "MOVE") s = put(name, v.cMove);
    else if (n == "SCALE") s = put(name, v.cScale);
  }
  if (s) s = put("STAFF", m_parts.context.session.CUSER);
  return s;
}

// The checksum is read from the record itself, so the seal must be written after writeFields. It
// is combined with a 16-bit random draw and the clock's seconds of the day.
Status WeighingRecords::writeSeal(storage::Table& t) {
  auto fields = yard::readSealedFields(t);
  if (!fields) return fields.status();
  const yard::Seal seal = yard::makeSeal(yard::sealChecksum(*fields), m_random(),
                                         m_parts.context.clock.now().secondsOfDay);
  Status s = Status::ok();
  for (const auto& [name, value] : {std::pair{"DATA1", seal.data1}, std::pair{"DATA2", seal.data2},
                                    std::pair{"DATA3", seal.data3}}) {
    const auto field = t.fieldIndex(name);
    // A missing DATA field returns at once. After a failed putNumber, the remaining puts are
    // skipped.
    if (!field) return Status::error(StatusCode::Invalid, std::string("no field ") + name);
    if (s) s = t.putNumber(*field, static_cast<double>(value));
  }
  return s;
}

bool WeighingRecords::recheck(storage::Table& t, bool weighOut) {
  WeighingContext& c = m_parts.context;
  const bool nowDeleted = deletedOf(t);
  const bool nowCompleted = text::trimView(textOf(t, "STAT")) == "2";
  // On a weigh-out, a ticket that another station has already completed or delete-marked is
  // refused.
  if (weighOut && (nowDeleted || nowCompleted)) {
    c.messages.alert(text::th("ใบชั่งนี้ถูกชั่งออกหรือสั่งลบจากเครื่องอื่นแล้ว"),
                     text::th(kSaveTitle));
    return false;
  }
  // Any other change to the bytes since PROCDISP (print counters excepted) refuses the save.
  if (signature(t) != m_shownSignature) {
    c.messages.alert(text::th("ข้อมูลใบชั่งนี้ถูกแก้ไขจากเครื่องอื่น"), text::th(kSaveTitle));
    return false;
  }
  return true;
}

// Reports a write error with wdata's path. It always returns false, so callers can return its
// result directly.
bool WeighingRecords::failed(Status status, const char* operation) {
  errors::ErrorInfo info;
  info.genCode = errors::GenCode::Write;
  info.subsystem = "VEMBA";
  info.description = status.message();
  info.operation = operation;
  info.fileName = m_parts.context.workspace.find(kWdata)->path();
  info.canDefault = true;
  m_parts.context.errors.raise(info);
  m_parts.context.workspace.select(kWdata);
  return false;
}

bool WeighingRecords::enterDays(storage::Table& t, Step step, PostingPasses& passes) {
  WeighingContext& c = m_parts.context;
  const bool storedCompleted = text::trimView(textOf(t, "STAT")) == "2";
  std::vector<Date> days;
  // The day of the new weigh-out goes through the TimeCut cut-off (CCUTTM). Edits of waiting
  // tickets enter no day.
  if (step == Step::WeighOut || storedCompleted) {
    days.push_back(storage::CUTDAY(c.settings.CCUTTM, c.values.cDayOut, c.values.cTmOut));
  }
  // Editing a completed ticket also enters the day its old DAYOUT/TMOUT was posted to, because
  // that posting is reversed.
  if (step == Step::Edit && storedCompleted) {
    if (auto stored = t.date(*t.fieldIndex("DAYOUT"))) {
      days.push_back(storage::CUTDAY(c.settings.CCUTTM, *stored, textOf(t, "TMOUT")));
    }
  }
  return enterPostingDays(c, days, passes);
}

bool WeighingRecords::PROCSAVE() {
  WeighingContext& c = m_parts.context;
  WorkingValues& v = c.values;
  const Step step = v.cStep;
  // Browsing has nothing to save.
  if (step == Step::Browse) return false;
  if (!validate()) return false;
  storage::Table& t = *c.workspace.find(kWdata);
  c.workspace.select(kWdata);
  PostingPasses passes;  // released on every way out, after the posting
  std::string stat;
  if (step == Step::WeighIn) {
    // The new ticket number comes from the "W" counter of this kind before the record is appended.
    v.cTicket = storage::CONSEC(m_parts.fs, c.messages, m_parts.tablesFolder, "W", m_kind,
                                {.clock = c.clock});
    // A failed append is reported through failed. On success the new record is written, sealed,
    // committed and unlocked.
    if (!c.access.ADD_REC(0)) return failed(c.access.lastFailure(), "PROCSAVE");
    stat = "1";
    Status s = writeFields(t, stat);
    if (s) s = writeSeal(t);
    if (s) s = t.commit();
    Status unlocked = t.unlock();
    // The write failure is reported first. The unlock's failure is reported only when the write
    // succeeded.
    if (!s || !unlocked) return failed(s ? unlocked : s, "PROCSAVE");
    m_position.reset();  // counted again from the end
  } else {
    // Without a record shown by PROCDISP there is nothing to update.
    if (m_shownRecno == 0) return false;
    // Returns to the displayed record if the table has moved since, for example after a lookup.
    if (t.recNo() != m_shownRecno || t.eof()) {
      if (Status moved = t.goTo(m_shownRecno); !moved) return failed(moved, "PROCSAVE");
    }
    // A completed ticket is written and posted inside passes for its working days (the day it
    // is posted to and, for an edit, the day it was posted to), so that a period calculation
    // on another station runs wholly before or wholly after the save: never counting it twice.
    if (!enterDays(t, step, passes)) return false;
    // The lock is taken only after the day passes are held.
    if (!c.access.REC_LOCK(0)) return failed(c.access.lastFailure(), "PROCSAVE");
    // After a refused recheck or reversal, the record is unlocked untouched, and the passes are
    // released by their destructor.
    if (!recheck(t, step == Step::WeighOut)) {
      Status unlocked = t.unlock();
      (void)unlocked;
      c.workspace.select(kWdata);
      return false;
    }
    const bool wasCompleted = text::trimView(textOf(t, "STAT")) == "2";
    // A weigh-out completes the ticket. An edit keeps the state as stored.
    stat = step == Step::WeighOut ? std::string("2") : textOf(t, "STAT");
    if (step == Step::Edit && wasCompleted) {
      // Taken away with the old values, which the audit trail compares with the new ones.
      if (Status reversed = UPSTATUS(c, m_kind, -1); !reversed) {
        Status unlocked = t.unlock();
        (void)unlocked;
        c.workspace.select(kWdata);
        return false;
      }
    }
    Status s = writeFields(t, stat);
    if (s && step == Step::WeighOut) s = writeSeal(t);
    if (s) s = t.commit();
    Status unlocked = t.unlock();
    if (!s || !unlocked) return failed(s ? unlocked : s, "PROCSAVE");
  }
  // Weigh-outs and edits of completed tickets post the new values here. After an edit, this undoes
  // the reversal above. Weigh-ins stay at "1" and post nothing.
  if (text::trimView(stat) == "2") {
    Status posted = UPSTATUS(c, m_kind, +1);
    (void)posted;  // reported by the posting; the period close brings status back in line
  }
  passes.clear();  // before the print question, which may wait on the operator
  c.workspace.select(kWdata);
  // cPos becomes the record just saved. PROCDISP then takes a fresh snapshot, so the next save
  // compares against these saved bytes.
  v.cPos = static_cast<long>(t.recNo());
  v.cStep = Step::Browse;
  PROCDISP();
  // Only a weigh-out offers a ticket. For kind 1 it uses form "Ticket12" and counts the print in
  // print2.
  if (step == Step::WeighOut &&
      c.messages.yesNo(text::th("พิมพ์ใบชั่งน้ำหนัก"), text::th("  ส่วนการพิมพ์ใบชั่ง"))) {
    const std::string digits = std::to_string(m_kind);
    m_parts.printer.printTicket(m_kind, "Ticket" + digits + "2", "wdata->print2", true);
    c.workspace.select(kWdata);
  }
  return true;
}

}  // namespace vemba::weighing
