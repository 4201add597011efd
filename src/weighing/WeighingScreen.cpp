/*
 * Runs the weighing screen of one kind as a state machine over the wdata table. open() builds the
 * formula chain and the record store, resets the working values and shows the latest ticket;
 * open() must run first, since every other action goes through m_records or m_chain. Each button
 * action first checks its own enabled flag, then moves or changes the record and redisplays
 * through WeighingRecords::PROCDISP, after which browseButtons works out the bar again. An open
 * step (weigh-in, weigh-out or edit) turns navigation off and enables only the fields that step
 * may change, until save or cancel returns to browsing. Focus requests are kept until the view
 * takes them, once.
 */
#include "weighing/WeighingScreen.h"

#include "base/Cp874.h"
#include "storage/Counters.h"
#include "users/Rights.h"
#include "weighing/FieldRead.h"

namespace vemba::weighing {
namespace {

// Gives the NAME of whatever record the table under that alias is on, or empty text when no table
// is open under that alias.
std::string nameHere(storage::Workspace& workspace, const char* alias) {
  storage::Table* table = workspace.find(alias);
  return table != nullptr ? textOf(*table, "NAME") : std::string();
}

}  // namespace

WeighingScreen::WeighingScreen(int kind, ScreenParts parts)
    : m_kind(kind), m_parts(std::move(parts)) {}

WeighingScreen::~WeighingScreen() = default;

std::string WeighingScreen::title() const { return text::th(info().title); }

// Static. The return after the switch is reached only for a value outside the enum.
ButtonLook WeighingScreen::buttonLook(Button button) {
  switch (button) {
    case Button::Previous: return {"prev.bmp", text::th("ใบชั่งก่อนหน้า")};
    case Button::Next: return {"next.bmp", text::th("ใบชั่งถัดไป")};
    case Button::First: return {"top.bmp", text::th("ใบชั่งแรกสุด")};
    case Button::Last: return {"bottom.bmp", text::th("ใบชั่งสุดท้าย")};
    case Button::Weigh: return {"Process.bmp", text::th("ชั่งรถเข้า-ออก")};
    case Button::Edit: return {"config.bmp", text::th("แก้ไขข้อมูล")};
    case Button::Delete: return {"del.bmp", text::th("สั่งลบใบชั่งนี้")};
    case Button::Search: return {"inspsma.bmp", text::th("ค้นหาใบชั่ง")};
    case Button::Save: return {"save.bmp", text::th("บันทึกข้อมูล")};
    case Button::Cancel: return {"cancel.bmp", text::th("ยกเลิกการบันทึก")};
    case Button::Print: return {"report.bmp", text::th("พิมพ์ใบชั่งนี้")};
    case Button::Close: return {"door.bmp", text::th("ออกจากส่วนนี้")};
    case Button::W1: return {"", text::th("ชั่งรถเข้า")};
    case Button::W2: return {"", text::th("ชั่งรถออก")};
  }
  return {"", {}};
}

// set() ANDs this answer in, so a field the kind lacks never becomes editable, even when a step's
// list turns it on.
bool WeighingScreen::hasField(Field field) const {
  const WeighingKind& k = info();
  switch (field) {
    case Field::Farmer:
      return k.sellerLabel[0] != '\0';
    case Field::FMname:
      return k.sellerLabel[0] != '\0' && !k.sellerIsMerchant;  // kind 3: shown, never typed
    case Field::Product:
      return k.hasProduct;
    case Field::Remark2:
      return k.remarks >= 2;
    case Field::Remark3:
      return k.remarks >= 3;
    case Field::Move:
    case Field::Adj_M:
    case Field::Adj_W:
      return k.hasDeductions;
    case Field::Price:
      return k.hasPrice;
    default:
      return true;
  }
}

// The money pictures come from the settings, so they follow the configured formats. Fields not
// listed get an empty picture.
std::string WeighingScreen::picture(Field field) const {
  const app::Settings& s = m_parts.session.context().settings;
  switch (field) {
    case Field::Ticket: return "@9";
    case Field::Truck:
    case Field::Company:
    case Field::Farmer:
    case Field::Product: return "@!";
    case Field::Tmin:
    case Field::TmOut: return "99:99:99";
    case Field::Win:
    case Field::Wout: return "999,999";
    case Field::Move: return s.FMMOVE;
    case Field::Scale: return s.FMSCALE;
    case Field::Adj_M: return s.FMADJ_M;
    case Field::Adj_W: return s.FMADJ_W;
    case Field::Price: return s.FMPRICE;
    default: return {};
  }
}

// The record store is created before the tables are opened. The working values are reset before
// the open, so a failed open still leaves them reset.
bool WeighingScreen::open() {
  WorkingValues& v = values();
  WeighingContext& c = context();
  m_remarkLabels = weighing::remarkLabels(m_kind, m_parts.config);
  KindFormulas formulas;
  if (m_parts.config != nullptr) formulas = readKindFormulas(m_kind, m_parts.config->path());
  m_chain = std::make_unique<FormulaChain>(m_kind, std::move(formulas),
                                           m_parts.session.environment(), c);
  m_records = std::make_unique<WeighingRecords>(
      m_kind, RecordParts{c, *m_chain, m_parts.printer, m_parts.fs, m_parts.tablesFolder,
                          m_parts.random});
  // browseButtons compares this level with the thresholds 2 to 5.
  v.cTrusLevel = users::rightLevel(c.session.CTRUSTEE, m_kind);
  v.cStep = Step::Browse;
  v.cPos = -1;
  if (m_kind != 6) v.cVar1 = v.cVar2 = v.cVar3 = expr::Value::ofNumber(0);
  v.cMoney = v.cStock = v.cAver = v.cAver2 = 0;
  v.cSayStat = std::string(100, ' ');
  if (!m_parts.session.open()) return false;
  Status bottom = m_parts.session.wdata().goBottom();
  (void)bottom;
  // Noting the record count as the position avoids a count from the end. With 250 records the
  // position text reads 250 of 250.
  m_records->notePosition(static_cast<long>(recordCount(m_parts.session.wdata())));
  display();
  if (c.sounds != nullptr) c.sounds->TSOUND(20 + m_kind);
  return true;
}

void WeighingScreen::close() {
  Status closed = m_parts.session.close();
  (void)closed;
}

void WeighingScreen::display() {
  m_records->PROCDISP();
  browseButtons();
}

// Fields are always cleared first. With fields true, each one is then set through set(), so fields
// the kind lacks stay off.
void WeighingScreen::setAll(bool buttons, bool fields) {
  m_buttons.fill(buttons);
  m_fields.fill(false);
  if (fields) {
    for (int f = 0; f < kFieldCount; ++f) set(static_cast<Field>(f), true);
  }
}

// Save, Cancel, W1 and W2 stay off here. Edit and Print need a stored record without the deletion
// mark, while Delete needs only a stored record, so it stays available on a marked ticket. The
// level then removes rights in steps: a user at level 3 may browse, print and weigh, but not edit
// or delete.
void WeighingScreen::browseButtons() {
  setAll(false, false);
  storage::Table& t = m_parts.session.wdata();
  const bool hasRecords = recordCount(t) > 0;
  for (Button b : {Button::Previous, Button::Next, Button::First, Button::Last, Button::Search,
                   Button::Weigh, Button::Close}) {
    set(b, true);
  }
  const bool current = hasRecords && !m_records->shownBlank() && !m_records->shownDeleted();
  set(Button::Edit, current);
  set(Button::Print, current);
  set(Button::Delete, hasRecords && !m_records->shownBlank());
  const int level = values().cTrusLevel;
  if (level < 2) set(Button::Print, false);
  if (level < 3) set(Button::Weigh, false);
  if (level < 4) set(Button::Edit, false);
  if (level < 5) set(Button::Delete, false);
}

// Save, Close, W1 and W2 are left as they are, and the callers set them around this call.
void WeighingScreen::stepButtons() {
  for (Button b : {Button::Previous, Button::Next, Button::First, Button::Last, Button::Weigh,
                   Button::Edit, Button::Delete, Button::Search, Button::Print}) {
    set(b, false);
  }
  set(Button::Cancel, true);
}

// One-shot: the request is cleared once taken, so the view moves the focus only once per action.
std::optional<Field> WeighingScreen::takeFocusField() {
  auto f = m_focusField;
  m_focusField.reset();
  return f;
}

bool WeighingScreen::takeFocusSave() {
  const bool f = m_focusSave;
  m_focusSave = false;
  return f;
}

// Modes, as the wrappers below use them: 1 next, 2 previous, 3 last, 4 first, 5 search. The
// position is updated without counting where the move allows it. At 7, a Next that lands on
// another record gives 8, and one that leaves the same record keeps 7. After a search, or a move
// from the blank record, 0 lets the position be counted from the end.
bool WeighingScreen::move(int mode) {
  storage::Table& t = m_parts.session.wdata();
  // The value is 0 on the blank record, which stops the step-by-step update below.
  const std::uint32_t before = t.eof() ? 0 : t.recNo();
  const long position = m_records->position();
  const bool moved = PROCMOVE(context(), mode, m_parts.chooseRecord);
  const long count = static_cast<long>(recordCount(t));
  const bool same = !t.eof() && t.recNo() == before;
  if (mode == 3) {
    m_records->notePosition(count);
  } else if (mode == 4) {
    m_records->notePosition(count > 0 ? 1 : 0);
  } else if ((mode == 1 || mode == 2) && position > 0 && before != 0) {
    m_records->notePosition(same ? position : position + (mode == 1 ? 1 : -1));
  } else if (!same) {
    m_records->notePosition(0);
  }
  display();
  return moved;
}

void WeighingScreen::previous() { move(2); }
void WeighingScreen::next() { move(1); }
void WeighingScreen::first() { move(4); }
void WeighingScreen::last() { move(3); }
void WeighingScreen::search() { move(5); }

// cPos records where the screen was, so a cancelled prompt returns to that record, or to the
// bottom when the blank record was shown.
void WeighingScreen::weigh() {
  if (!enabled(Button::Weigh)) return;
  WorkingValues& v = values();
  WeighingContext& c = context();
  storage::Table& t = m_parts.session.wdata();
  v.cPos = t.eof() ? -1 : static_cast<long>(t.recNo());
  const int answer = m_parts.askTruck ? m_parts.askTruck(c) : kTruckCancelled;
  c.workspace.select(kWdata);
  if (answer != kTruckNew && answer != kTruckOpen) {
    Status back = v.cPos > 0 ? t.goTo(static_cast<std::uint32_t>(v.cPos)) : t.goBottom();
    (void)back;
    display();
    return;
  }
  // The prompt's plate is kept because PROCDISP below reloads the working values from the record;
  // the plate is written back afterwards.
  const std::string plate = v.cTrk;
  if (answer == kTruckNew) {
    // Goes to record 0 and displays it, so a new ticket starts from the values PROCDISP loads
    // there. The ticket number is then drawn from the counter in mode R for this kind.
    Status blank = t.goTo(0);
    (void)blank;
    m_records->PROCDISP();
    v.cStep = Step::WeighIn;
    v.cTicket = storage::CONSEC(m_parts.fs, c.messages, m_parts.tablesFolder, "R", m_kind,
                                {.clock = c.clock});
    v.cTruck = plate;
    v.cDayin = c.clock.today();
    v.cTmin = c.clock.now().timeText();
    if (info().hasPrice) v.cPrice = c.settings.CVARPRC;
  } else {
    // The prompt left the open ticket current. Its place in the browsing order is unknown, so the
    // position is noted as 0.
    v.cPos = static_cast<long>(t.recNo());
    m_records->notePosition(0);
    m_records->PROCDISP();
    v.cStep = Step::WeighOut;
    v.cTruck = plate;
    v.cDayOut = c.clock.today();
    v.cTmOut = c.clock.now().timeText();
  }
  setAll(false, false);
  set(Button::Close, true);
  stepButtons();
  for (Field f : {Field::Company, Field::Farmer, Field::FMname, Field::Product, Field::Remark1,
                  Field::Remark2, Field::Remark3, Field::Price}) {
    set(f, true);
  }
  if (v.cStep == Step::WeighIn) {
    set(Button::W1, true);
  } else {
    for (Field f : {Field::Adj_W, Field::Adj_M, Field::Move, Field::Scale}) set(f, true);
    set(Button::W2, m_records->sealHolds());
  }
  m_focusField = Field::Company;
}

// W1 fills cWin and W2 fills cWout. The button is turned off after a reading, so each step takes
// one weight, and Save is enabled with the focus moved to it. wdata is selected again whether or
// not a reading came back.
void WeighingScreen::takeWeight(int which) {
  const Button button = which == 1 ? Button::W1 : Button::W2;
  if (!enabled(button)) return;
  const auto weight = m_parts.scale.READW(which);
  context().workspace.select(kWdata);
  if (!weight) return;  // the reading said why; the step stays as it was
  WorkingValues& v = values();
  (which == 1 ? v.cWin : v.cWout) = static_cast<double>(*weight);
  set(button, false);
  if (context().sounds != nullptr) context().sounds->NSOUND(static_cast<double>(*weight));
  m_chain->PROCSAY(which == 1 ? kWeighInField : kWeighOutField);
  set(Button::Save, true);
  m_focusSave = true;
}

// Calling PROCDISP again makes the save's comparison start from the record as it is when the edit
// begins. Ticket, truck and in-times open only when CCLOCK trims and uppercases to "C". Stored
// weights need a level above 5 and CWEDIT equal to kWeightEditCode. Out-times, the out-weight and
// the deductions open only on a completed ticket.
void WeighingScreen::edit() {
  if (!enabled(Button::Edit)) return;
  WeighingContext& c = context();
  WorkingValues& v = values();
  if (m_records->shownDeleted()) {
    c.messages.info(text::th("ข้อมูลนี้ถูกสั่งลบ"));
    return;
  }
  if (!mayChangeUnderLock(c, m_kind)) return;
  storage::Table& t = m_parts.session.wdata();
  v.cStep = Step::Edit;
  v.cPos = static_cast<long>(t.recNo());
  m_records->PROCDISP();
  const bool completed = m_records->shownCompleted();
  setAll(false, false);
  set(Button::Close, true);
  stepButtons();
  if (text::upper(text::trimView(c.settings.CCLOCK)) == "C") {
    for (Field f : {Field::Ticket, Field::Truck, Field::Dayin, Field::Tmin}) set(f, true);
    if (completed) {
      set(Field::DayOut, true);
      set(Field::TmOut, true);
    }
  }
  if (v.cTrusLevel > 5 && text::trimView(c.settings.CWEDIT) == kWeightEditCode) {
    set(Field::Win, true);
    if (completed) set(Field::Wout, true);
  }
  for (Field f : {Field::Company, Field::Farmer, Field::FMname, Field::Product, Field::Remark1,
                  Field::Remark2, Field::Remark3, Field::Price}) {
    set(f, true);
  }
  if (completed) {
    for (Field f : {Field::Adj_W, Field::Adj_M, Field::Move, Field::Scale}) set(f, true);
  }
  set(Button::Save, true);
  m_focusField = Field::Ticket;
}

void WeighingScreen::toggleDelete() {
  if (!enabled(Button::Delete)) return;
  PDELETE(context(), m_kind);
  display();
}

// The focus is sent back to Save before the attempt, so a refused save leaves the operator on the
// button. PROCSAVE does its own display, so only the buttons are worked out again here.
bool WeighingScreen::save() {
  if (!enabled(Button::Save)) return false;
  m_focusSave = true;
  if (!m_records->PROCSAVE()) return false;
  browseButtons();
  return true;
}

// After PCANCEL the record may have changed, so the position is noted as unknown.
void WeighingScreen::cancel() {
  if (!enabled(Button::Cancel)) return;
  PCANCEL(context());
  m_records->notePosition(0);
  display();
}

// The form names join the kind with the trimmed STAT: kind 3 uses "Ticket3" followed by STAT. The
// redisplay afterwards shows the record as it now stands.
void WeighingScreen::print() {
  if (!enabled(Button::Print)) return;
  storage::Table& t = m_parts.session.wdata();
  const std::string stat = text::trim(textOf(t, "STAT"));
  const std::string digit = std::to_string(m_kind);
  m_parts.printer.printTicket(m_kind, "Ticket" + digit + stat, "wdata->print" + stat, true);
  context().workspace.select(kWdata);
  display();
}

// A date passes when it is empty, when no lock date is set, or when it is not before the lock
// date. A date equal to the lock date passes; only strictly earlier dates are refused.
bool WeighingScreen::dateAllowed(Date date) {
  const app::Settings& s = context().settings;
  if (date.isEmpty() || s.CLOCKAC.isEmpty() || !(date < s.CLOCKAC)) return true;
  context().messages.info(text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"),
                          text::th("  การควบคุมข้อมูลย้อนหลัง"));
  return false;
}

bool WeighingScreen::fieldLeft(Field field) {
  WorkingValues& v = values();
  WeighingContext& c = context();
  // Each picker call is followed by selecting wdata again, so the formulas that run next see wdata
  // as the current table.
  auto popcode = [&](int codeKind, std::string& target) {
    const bool accepted = m_parts.picker.POPCODE(codeKind, target, kWdata);
    c.workspace.select(kWdata);
    return accepted;
  };
  switch (field) {
    case Field::Truck:
      v.cTruck = text::upper(v.cTruck);
      return true;
    case Field::Company:
      if (!popcode(2, v.cCompany)) return false;
      return m_chain->PROCSAY(kMerchantField);
    case Field::Farmer:
      // When the seller is a merchant, the code is picked from the company codes (2) and the name
      // is always taken from Company. Otherwise farmer codes (1) are used, and the name is filled
      // only while empty, so a typed name is kept.
      if (info().sellerIsMerchant) {
        if (!popcode(2, v.cFarmer)) return false;
        v.cFMname = nameHere(c.workspace, "Company");
      } else {
        if (!popcode(1, v.cFarmer)) return false;
        if (text::trimView(v.cFMname).empty()) v.cFMname = nameHere(c.workspace, "Farmer");
      }
      return true;
    case Field::Product:
      if (!popcode(5, v.cProduct)) return false;
      return m_chain->PROCSAY(kProductField);
    case Field::Remark1: return m_chain->PROCSAY(kRemark1Field);
    case Field::Remark2: return m_chain->PROCSAY(kRemark2Field);
    case Field::Remark3: return m_chain->PROCSAY(kRemark3Field);
    case Field::Dayin: return dateAllowed(v.cDayin);
    case Field::DayOut: return dateAllowed(v.cDayOut);
    case Field::Win: return m_chain->PROCSAY(kWeighInField);
    case Field::Wout: return m_chain->PROCSAY(kWeighOutField);
    case Field::Adj_W: return m_chain->PROCSAY(kDeductionField);
    case Field::Price: return m_chain->PROCSAY(kPriceField);
    case Field::Move: return m_chain->PROCSAY(kUnloadingField);
    case Field::Scale:
      if (m_kind == 6) return true;  // the hire weighing's fee runs no formula
      return m_chain->PROCSAY(kWeighingFeeField);
    case Field::Adj_M: return m_chain->PROCSAY(kOtherDeductionField);
    default:
      return true;
  }
}

}  // namespace vemba::weighing
