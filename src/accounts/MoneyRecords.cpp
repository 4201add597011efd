/*
 * Shows and saves the kind 7 to 9 money documents held in the wdata table. PROCDISP copies the
 * current row into the working values and remembers its record number, its deletion mark and a
 * signature of its bytes. PROCSAVE uses these to find the same row again and, under a record lock,
 * refuses to write if another station has deleted or changed it since. A save validates the
 * values, enters posting passes for the working days involved, takes an edited document's old
 * amounts out of the status posting, then writes, commits, posts again and redisplays. failed
 * sends write errors to the error handler.
 */
#include "accounts/MoneyRecords.h"

#include <cstring>

#include "accounts/MoneyKinds.h"
#include "base/Cp874.h"
#include "errors/ErrorHandler.h"
#include "storage/Counters.h"
#include "storage/WorkingDay.h"
#include "weighing/BalanceLine.h"
#include "weighing/FieldRead.h"
#include "weighing/StatusPosting.h"

namespace vemba::accounts {
namespace {

using weighing::dateOf;
using weighing::deletedOf;
using weighing::kWdata;
using weighing::numberOf;
using weighing::recordCount;
using weighing::textOf;

const char* const kSaveTitle = "  ส่วนบันทึกข้อมูล";

// The NAME of `code` in the code table open as `alias`, looked up by its key rather than
// through the relation, which is not placed again after a document was written.
std::string nameOfCode(storage::Workspace& workspace, const char* alias, std::string_view code) {
  // Returns empty when the table is not open, the code is blank, or no row has the key. The key is
  // the code padded to the width fieldWidth reports for CODE.
  storage::Table* table = workspace.find(alias);
  if (table == nullptr || text::trimView(code).empty()) return {};
  const std::string key = text::padRight(code, weighing::fieldWidth(*table, "CODE", 10));
  if (!table->seek(key).isOk() || !table->found()) return {};
  return textOf(*table, "NAME");
}

}  // namespace

MoneyRecords::MoneyRecords(int kind, MoneyRecordParts parts)
    : m_kind(kind), m_parts(std::move(parts)) {}

// The record's bytes with every PRINT field blanked, so a change to PRINT alone does not count as
// another station's edit. A field that runs past the bytes is left alone.
std::string MoneyRecords::signature(storage::Table& t) {
  auto bytes = t.recordBytes();
  if (!bytes) return {};
  std::string sig(*bytes);
  for (const auto& f : t.fields()) {
    if (f.name == "PRINT" && f.offset + f.length <= sig.size()) {
      std::memset(sig.data() + f.offset, ' ', f.length);
    }
  }
  return sig;
}

void MoneyRecords::PROCDISP() {
  weighing::WeighingContext& c = m_parts.context;
  weighing::WorkingValues& v = c.values;
  storage::Table& t = *c.workspace.find(kWdata);
  c.workspace.select(kWdata);
  // At the end of the table the fields are still read, but names stay empty, the record number is
  // 0 and there is no signature.
  const bool blank = t.eof();
  v.cTicket = textOf(t, "TICKET");
  v.cDate = dateOf(t, "DATE");
  v.cTime = textOf(t, "TIME");
  v.cCompany = textOf(t, "COMPANY");
  v.cComName = blank ? std::string() : nameOfCode(c.workspace, "Company", v.cCompany);
  if (moneyKind(m_kind).hasProduct) {
    v.cProduct = textOf(t, "PRODUCT");
    v.cProName = blank ? std::string() : nameOfCode(c.workspace, "Product", v.cProduct);
  }
  v.cRemark1 = textOf(t, "REMARK1");
  v.cRemark2 = textOf(t, "REMARK2");
  v.cAmount = numberOf(t, "AMOUNT");
  m_shownBlank = blank;
  m_shownDeleted = !blank && deletedOf(t);
  m_shownRecno = blank ? 0 : t.recNo();
  m_shownSignature = blank ? std::string() : signature(t);
  v.cStat = text::th(m_shownDeleted ? "สั่งลบ" : "ปกติ");
  m_parts.context.values.cRecP = m_position.update(t);
  weighing::SHOWSTAT(c);
  c.workspace.select(kWdata);
  if (c.hooks != nullptr) c.hooks->repaint();
}

bool MoneyRecords::complete() {
  const weighing::WorkingValues& v = m_parts.context.values;
  // A deposit or withdrawal needs an amount above 0. A stock adjustment accepts any amount but 0,
  // so -50 passes there and fails for kind 7.
  const bool amountGiven = moneyKind(m_kind).positiveOnly ? v.cAmount > 0 : v.cAmount != 0;
  if (!text::trimView(v.cTicket).empty() && !text::trimView(v.cCompany).empty() && amountGiven) {
    return true;
  }
  m_parts.context.messages.info(text::th("การระบุข้อมูลยังไม่ครบถ้วน"), text::th(kSaveTitle));
  return false;
}

// Stops at the first field that fails. PRODUCT is written only for kinds with a product, and STAFF
// is the signed-in user.
Status MoneyRecords::writeFields(storage::Table& t) {
  const weighing::WeighingContext& c = m_parts.context;
  const weighing::WorkingValues& v = c.values;
  auto put = [&t](std::string_view name, const auto& value) { return weighing::putField(t, name, value); };
  Status s = put("TICKET", v.cTicket);
  if (s) s = put("COMPANY", v.cCompany);
  if (s && moneyKind(m_kind).hasProduct) s = put("PRODUCT", v.cProduct);
  if (s) s = put("REMARK1", v.cRemark1);
  if (s) s = put("REMARK2", v.cRemark2);
  if (s) s = put("DATE", v.cDate);
  if (s) s = put("TIME", v.cTime);
  if (s) s = put("AMOUNT", v.cAmount);
  if (s) s = put("STAFF", c.session.CUSER);
  return s;
}

bool MoneyRecords::recheck(storage::Table& t) {
  weighing::WeighingContext& c = m_parts.context;
  // A deletion mark is checked before the signature, so a deleted document gets its own message.
  if (deletedOf(t)) {
    c.messages.alert(text::th("เอกสารนี้ถูกสั่งลบจากเครื่องอื่นแล้ว"), text::th(kSaveTitle));
    return false;
  }
  if (signature(t) != m_shownSignature) {
    c.messages.alert(text::th("ข้อมูลเอกสารนี้ถูกแก้ไขจากเครื่องอื่น"), text::th(kSaveTitle));
    return false;
  }
  return true;
}

// Always answers false, so a caller can return failed(...) directly.
bool MoneyRecords::failed(Status status) {
  errors::ErrorInfo info;
  info.genCode = errors::GenCode::Write;
  info.subsystem = "VEMBA";
  info.description = status.message();
  info.operation = "PROCSAVE";
  info.fileName = m_parts.context.workspace.find(kWdata)->path();
  info.canDefault = true;
  m_parts.context.errors.raise(info);
  m_parts.context.workspace.select(kWdata);
  return false;
}

bool MoneyRecords::PROCSAVE(bool isNew) {
  weighing::WeighingContext& c = m_parts.context;
  weighing::WorkingValues& v = c.values;
  if (!complete()) return false;
  storage::Table& t = *c.workspace.find(kWdata);
  c.workspace.select(kWdata);
  // The document is written and posted inside passes for its working days (the new one and,
  // for an edit, the stored one), so that a period calculation never counts it twice.
  std::vector<Date> days{storage::CUTDAY(c.settings.CCUTTM, v.cDate, v.cTime)};
  // m_shownRecno 0 means a blank was shown. Such an edit gets no stored day here and is refused
  // further down.
  if (!isNew && m_shownRecno != 0) {
    if (t.eof() || t.recNo() != m_shownRecno) {
      if (Status moved = t.goTo(m_shownRecno); !moved) return failed(moved);
    }
    if (auto stored = t.date(*t.fieldIndex("DATE"))) {
      days.push_back(storage::CUTDAY(c.settings.CCUTTM, *stored, weighing::textOf(t, "TIME")));
    }
  }
  weighing::PostingPasses passes;
  if (!weighing::enterPostingDays(c, days, passes)) return false;
  if (isNew) {
    // The ticket number is taken from the counter before the append.
    v.cTicket = storage::CONSEC(m_parts.fs, c.messages, m_parts.tablesFolder, "W", m_kind,
                                {.clock = c.clock});
    if (!c.access.ADD_REC(0)) return failed(c.access.lastFailure());
    m_position.reset();  // counted again from the end
  } else {
    if (m_shownRecno == 0) return false;
    if (t.eof() || t.recNo() != m_shownRecno) {
      if (Status moved = t.goTo(m_shownRecno); !moved) return failed(moved);
    }
    // The lock comes before recheck, so the compared row cannot change again until it is unlocked.
    if (!c.access.REC_LOCK(0)) return failed(c.access.lastFailure());
    if (!recheck(t)) {
      Status unlocked = t.unlock();
      (void)unlocked;
      c.workspace.select(kWdata);
      return false;
    }
    // Taken away with the stored values, which the audit trail compares with the new ones.
    if (Status reversed = weighing::UPSTATUS(c, m_kind, -1); !reversed) {
      Status unlocked = t.unlock();
      (void)unlocked;
      c.workspace.select(kWdata);
      return false;
    }
  }
  Status s = writeFields(t);
  if (s) s = t.commit();
  Status unlocked = t.unlock();
  // The write or commit failure is reported in preference to an unlock failure.
  if (!s || !unlocked) return failed(s ? unlocked : s);
  Status posted = weighing::UPSTATUS(c, m_kind, +1);
  (void)posted;  // reported by the posting; the period close brings status back in line
  passes.clear();  // before the print question, which may wait on the operator
  c.workspace.select(kWdata);
  // cPos follows the saved row, which PROCDISP then shows.
  v.cPos = static_cast<long>(t.recNo());
  PROCDISP();
  const MoneyKind& k = moneyKind(m_kind);
  // Only a new document asks whether to print a receipt.
  if (isNew && c.messages.yesNo(text::th(k.printQuestion), text::th(k.printTitle))) {
    m_parts.printer.printTicket(m_kind, k.form, "wdata->print", false);
    c.workspace.select(kWdata);
  }
  return true;
}

}  // namespace vemba::accounts
