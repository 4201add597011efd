/*
 * Runs the deposit, withdrawal and stock adjustment screens between browsing and entry. open()
 * opens the kind's tables, stands on the last document and displays it. Each browse action goes
 * through move(), which calls PROCMOVE and then keeps the 1-based position up to date. display()
 * reloads the working values through MoneyRecords::PROCDISP and recomputes the buttons from the
 * shown document and the user's level. newDocument() and edit() set cStep to Edit and open the
 * entry fields; save() and cancel() return to Browse. m_append, the button and field arrays and
 * the session's working values are the state these steps share.
 */
#include "accounts/MoneyScreen.h"

#include "base/Cp874.h"
#include "storage/Counters.h"
#include "users/Rights.h"
#include "weighing/BalanceLine.h"
#include "weighing/FieldRead.h"

namespace vemba::accounts {
namespace {

using weighing::kWdata;
using weighing::Step;

// The remarks are stored 50 characters wide; a preset fills the field as the operator sees it.
constexpr std::size_t kRemarkWidth = 50;

// Gives the NAME of the table open under `alias`, or an empty string when no table is open under
// that alias.
std::string nameHere(storage::Workspace& workspace, const char* alias) {
  storage::Table* table = workspace.find(alias);
  return table != nullptr ? weighing::textOf(*table, "NAME") : std::string();
}

}  // namespace

// Members are built in declaration order, so m_parts is filled before m_records and the records
// object is handed the screen's own copy of the parts.
MoneyScreen::MoneyScreen(int kind, MoneyScreenParts parts)
    : m_kind(kind),
      m_parts(std::move(parts)),
      m_records(kind, MoneyRecordParts{m_parts.session.context(), m_parts.printer, m_parts.fs,
                                       m_parts.tablesFolder}) {}

std::string MoneyScreen::title() const { return text::th(info().title); }

ButtonLook MoneyScreen::buttonLook(Button button) {
  switch (button) {
    case Button::Previous: return {"prev.bmp", text::th("เอกสารก่อนหน้า")};
    case Button::Next: return {"next.bmp", text::th("เอกสารถัดไป")};
    case Button::First: return {"top.bmp", text::th("เอกสารแรกสุด")};
    case Button::Last: return {"bottom.bmp", text::th("เอกสารสุดท้าย")};
    case Button::New: return {"new.bmp", text::th("เพิ่มเอกสารใหม่")};
    case Button::Edit: return {"config.bmp", text::th("แก้ไขเอกสารนี้")};
    case Button::Delete: return {"del.bmp", text::th("ลบเอกสารนี้")};
    case Button::Search: return {"inspsma.bmp", text::th("ค้นหาเอกสาร")};
    case Button::Save: return {"save.bmp", text::th("บันทึกเอกสาร")};
    case Button::Cancel: return {"cancel.bmp", text::th("ยกเลิกการบันทึก")};
    case Button::Print: return {"report.bmp", text::th("พิมพ์เอกสารนี้")};
    case Button::Close: return {"door.bmp", text::th("ออกจากส่วนนี้")};
  }
  // Reached only for a value outside the enum: no bitmap and an empty tooltip.
  return {"", {}};
}

// Date and the two remarks get no picture; the amount's picture comes from the FMAMOUNT setting.
std::string MoneyScreen::picture(Field field) const {
  switch (field) {
    case Field::Ticket: return "@9";
    case Field::Time: return "99:99:99";
    case Field::Company:
    case Field::Product: return "@!";
    case Field::Amount: return m_parts.session.context().settings.FMAMOUNT;
    default: return {};
  }
}

bool MoneyScreen::open() {
  weighing::WorkingValues& v = values();
  weighing::WeighingContext& c = context();
  // browseButtons() compares this level against 2 to 5 to decide which buttons the user may press.
  v.cTrusLevel = users::rightLevel(c.session.CTRUSTEE, m_kind);
  v.cStep = Step::Browse;
  v.cPos = -1;
  v.cMoney = v.cStock = v.cAver = v.cAver2 = 0;
  v.cSayStat = std::string(100, ' ');
  m_append = false;
  // When the session cannot open its tables, nothing is moved or displayed and the caller gets
  // false.
  if (!m_parts.session.open()) return false;
  Status bottom = m_parts.session.wdata().goBottom();
  (void)bottom;
  // The last document sits at the end of the browsing order, so its position equals the record
  // count: with 12 documents it is 12.
  m_records.notePosition(static_cast<long>(weighing::recordCount(m_parts.session.wdata())));
  display();
  // The sound cue is skipped when the context has no sound player.
  if (c.sounds != nullptr) c.sounds->TSOUND(info().openingSound);
  return true;
}

void MoneyScreen::close() {
  Status closed = m_parts.session.close();
  (void)closed;
}

void MoneyScreen::display() {
  m_records.PROCDISP();
  browseButtons();
}

// Browsing buttons start all off and are switched on from the shown document's state, then cut
// back by the user's level.
void MoneyScreen::browseButtons() {
  m_buttons.fill(false);
  m_fields.fill(false);
  storage::Table& t = m_parts.session.wdata();
  const bool hasRecords = weighing::recordCount(t) > 0;
  for (Button b : {Button::Previous, Button::Next, Button::First, Button::Last, Button::Search,
                   Button::New, Button::Close}) {
    set(b, true);
  }
  // Edit and Print need a real, unmarked document; Delete stays on for a marked one so that the
  // mark can be toggled back.
  const bool current = hasRecords && !m_records.shownBlank() && !m_records.shownDeleted();
  set(Button::Edit, current);
  set(Button::Print, current);
  set(Button::Delete, hasRecords && !m_records.shownBlank());
  // The levels form a ladder. Print needs 2, New 3, Edit 4 and Delete 5. At level 3, for example,
  // a user may print and add but may not edit or delete.
  const int level = values().cTrusLevel;
  if (level < 2) set(Button::Print, false);
  if (level < 3) set(Button::New, false);
  if (level < 4) set(Button::Edit, false);
  if (level < 5) set(Button::Delete, false);
}

// The buttons and fields of a new document or an edit; the edit also opens number, date, time.
void MoneyScreen::openEntry() {
  m_buttons.fill(false);
  m_fields.fill(false);
  set(Button::Close, true);
  set(Button::Cancel, true);
  set(Button::Save, true);
  for (Field f : {Field::Company, Field::Product, Field::Remark1, Field::Remark2, Field::Amount}) {
    set(f, true);
  }
  // A new document's number, date and time were filled by newDocument(), so only an edit opens
  // them for typing.
  if (!m_append) {
    for (Field f : {Field::Ticket, Field::Date, Field::Time}) set(f, true);
  }
  // Through set(Field), Product is never opened on kinds without a product. The dialog then moves
  // the focus forward from this field to the first one open for typing.
  m_focusField = m_append ? Field::Company : Field::Ticket;
}

// The focus request is handed out once and cleared, so only the action that set it moves the
// focus.
std::optional<Field> MoneyScreen::takeFocusField() {
  auto f = m_focusField;
  m_focusField.reset();
  return f;
}

void MoneyScreen::move(int mode) {
  storage::Table& t = m_parts.session.wdata();
  // Record number 0 stands for the blank record past the end, so `same` is false whenever the
  // table ends up there.
  const std::uint32_t before = t.eof() ? 0 : t.recNo();
  const long position = m_records.position();
  weighing::PROCMOVE(context(), mode, m_parts.chooseRecord);
  const long count = static_cast<long>(weighing::recordCount(t));
  const bool same = !t.eof() && t.recNo() == before;
  // Mode 3 (last) lands on the count and mode 4 (first) lands on 1, or 0 when there are no
  // documents. Modes 1 and 2 step a known position by one, unless the table stayed put at an end:
  // from 5, next gives 6, and next on the last document keeps 5. Any other move that changed the
  // record, such as a search, makes the position unknown (0).
  if (mode == 3) {
    m_records.notePosition(count);
  } else if (mode == 4) {
    m_records.notePosition(count > 0 ? 1 : 0);
  } else if ((mode == 1 || mode == 2) && position > 0 && before != 0) {
    m_records.notePosition(same ? position : position + (mode == 1 ? 1 : -1));
  } else if (!same) {
    m_records.notePosition(0);
  }
  display();
}

// Each action does nothing unless its button is enabled, so a key press cannot get past the level
// or state checks.
void MoneyScreen::previous() { if (enabled(Button::Previous)) move(2); }
void MoneyScreen::next() { if (enabled(Button::Next)) move(1); }
void MoneyScreen::first() { if (enabled(Button::First)) move(4); }
void MoneyScreen::last() { if (enabled(Button::Last)) move(3); }
void MoneyScreen::search() { if (enabled(Button::Search)) move(6); }

void MoneyScreen::newDocument() {
  if (!enabled(Button::New)) return;
  weighing::WorkingValues& v = values();
  weighing::WeighingContext& c = context();
  storage::Table& t = m_parts.session.wdata();
  m_append = true;
  // cPos keeps the record to go back to if the new document is cancelled; it is -1 when the table
  // was at the end.
  v.cPos = t.eof() ? -1 : static_cast<long>(t.recNo());
  // Standing on the blank record makes PROCDISP empty every working value before the new number,
  // date and time are filled in.
  Status blank = t.goTo(0);
  (void)blank;
  m_records.PROCDISP();
  v.cStep = Step::Edit;
  // The number is the next value of this kind's "R" counter, taken from the counters through
  // CONSEC.
  v.cTicket = storage::CONSEC(m_parts.fs, c.messages, m_parts.tablesFolder, "R", m_kind,
                              {.clock = c.clock});
  v.cDate = c.clock.today();
  v.cTime = c.clock.now().timeText();
  const MoneyKind& k = info();
  // A preset is padded to the 50-character stored width; a kind with an empty preset leaves the
  // remark empty.
  v.cRemark1 = k.remark1Preset[0] != '\0' ? text::padRight(text::th(k.remark1Preset), kRemarkWidth)
                                         : std::string();
  v.cRemark2 = k.remark2Preset[0] != '\0' ? text::padRight(text::th(k.remark2Preset), kRemarkWidth)
                                         : std::string();
  openEntry();
}

void MoneyScreen::edit() {
  if (!enabled(Button::Edit)) return;
  weighing::WeighingContext& c = context();
  // A document marked for deletion cannot be edited; the operator gets a message instead.
  if (m_records.shownDeleted()) {
    c.messages.info(text::th("ข้อมูลนี้ถูกสั่งลบ"));
    return;
  }
  // When the lock check refuses, the screen stays in Browse with nothing changed.
  if (!weighing::mayChangeUnderLock(c, m_kind)) return;
  storage::Table& t = m_parts.session.wdata();
  m_append = false;
  values().cPos = static_cast<long>(t.recNo());
  // The document is re-read so that the copy MoneyRecords remembers matches what is on screen when
  // PROCSAVE compares it.
  m_records.PROCDISP();
  values().cStep = Step::Edit;
  openEntry();
}

void MoneyScreen::toggleDelete() {
  if (!enabled(Button::Delete)) return;
  weighing::PDELETE(context(), m_kind);
  display();
}

bool MoneyScreen::save() {
  if (!enabled(Button::Save)) return false;
  // When the save fails, the screen stays in Edit with its fields open, so the operator can
  // correct the entry or cancel.
  if (!m_records.PROCSAVE(m_append)) return false;
  values().cStep = Step::Browse;
  m_append = false;
  // Only the buttons are reset here, because PROCSAVE has already displayed the saved document.
  browseButtons();
  return true;
}

void MoneyScreen::cancel() {
  if (!enabled(Button::Cancel)) return;
  weighing::PCANCEL(context());
  m_append = false;
  // After a cancel the table may stand anywhere, so the position becomes unknown and is counted
  // from the end.
  m_records.notePosition(0);
  display();
}

void MoneyScreen::print() {
  if (!enabled(Button::Print)) return;
  m_parts.printer.printTicket(m_kind, info().form, "wdata->print", false);
  // wdata is made the selected table again before the document is redisplayed.
  context().workspace.select(kWdata);
  display();
}

bool MoneyScreen::fieldLeft(Field field) {
  // A field closed for typing has nothing to check: after a cancel the focus may still stand
  // in the field the operator left half typed, and its check must not hold up the next button.
  if (!editable(field)) return true;
  weighing::WorkingValues& v = values();
  weighing::WeighingContext& c = context();
  switch (field) {
    case Field::Date: {
      const Date lock = c.settings.CLOCKAC;
      // The date passes when it is empty, when no lock date is set, or when it is not before the
      // lock date.
      if (v.cDate.isEmpty() || lock.isEmpty() || !(v.cDate < lock)) return true;
      c.messages.info(text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"),
                      text::th("  การควบคุมข้อมูลย้อนหลัง"));
      return false;
    }
    case Field::Company: {
      // Picker 2 is the merchant list. wdata is reselected whether or not a code was accepted, and
      // the name is read from the Company table.
      const bool accepted = m_parts.picker.POPCODE(2, v.cCompany, kWdata);
      c.workspace.select(kWdata);
      if (!accepted) return false;
      v.cComName = nameHere(c.workspace, "Company");
      return weighing::SHOWSTAT(c);
    }
    case Field::Product: {
      const bool accepted = m_parts.picker.POPCODE(5, v.cProduct, kWdata);
      c.workspace.select(kWdata);
      if (!accepted) return false;
      v.cProName = nameHere(c.workspace, "Product");
      return weighing::SHOWSTAT(c);
    }
    case Field::Amount:
      // Only kinds marked positiveOnly hold the focus here, and only on an amount of 0 or below;
      // other kinds accept any amount when the field is left.
      return !info().positiveOnly || v.cAmount > 0;
    default:
      return true;
  }
}

}  // namespace vemba::accounts
