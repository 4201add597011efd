/*
 * Loads, checks and saves one row of the status table that BalanceScreen has open. begin remembers
 * where the grid stood (a record number, or the end of the table) and fills the public fields.
 * dateLeft and codeLeft check a field as it is left. save checks the (date, merchant) pair again
 * under the table's file lock before it writes and commits. Whenever nothing is written, goBack
 * returns the table and grid to the remembered row. m_oldKey holds the key the row had when
 * loaded, and the merchant check compares against it.
 */
#include "accounts/BalanceEditor.h"

#include "base/Cp874.h"
#include "grid/GridRoutines.h"
#include "weighing/FieldRead.h"

namespace vemba::accounts {
namespace {

using weighing::dateOf;
using weighing::numberOf;
using weighing::textOf;

}  // namespace

BalanceEditor::BalanceEditor(BalanceScreen& screen, yard::CodePicker& picker, bool isNew)
    : m_screen(screen), m_picker(picker), m_isNew(isNew) {}

std::string BalanceEditor::title() const {
  return text::th(m_isNew ? "  เพิ่มข้อมูลสถานะของพ่อค้า" : "  แก้ไขข้อมูลสถานะของพ่อค้า");
}

// The status index key is the date's toYmd text, or eight spaces for an empty date, followed by
// the merchant code padded to 10 characters, so "M101" contributes "M101" and six spaces;
// grid::fullKey completes it for the table.
std::string BalanceEditor::keyOf(Date day, std::string_view merchant) const {
  const std::string dayText = day.isEmpty() ? std::string(8, ' ') : day.toYmd();
  return grid::fullKey(m_screen.status(), dayText + text::padRight(merchant, 10));
}

bool BalanceEditor::begin() {
  storage::Table& t = m_screen.status();
  m_screen.context().workspace().select(kBalanceStatus);
  // A remembered record number of 0 goes with m_rememberedEof; goBack and pairTaken read both.
  m_rememberedEof = t.eof();
  m_remembered = t.eof() ? 0 : t.recNo();
  if (m_isNew) {
    // A new row moves to position 0, the same position goBack uses when the remembered place was
    // the end of the table.
    Status past = t.goTo(0);
    (void)past;
    date = m_screen.context().services().clock.today();
    code = std::string(10, ' ');
    name.clear();
    quantity = money = 0;
    // The old key of a new row is built from an empty date and code, so it differs from the key of
    // any pair the operator can enter.
    m_oldKey = keyOf(Date(), "");
    return true;
  }
  if (t.eof()) {
    m_screen.context().services().messages.info(text::th("ไม่มีข้อมูลในตารางรหัส !"),
                                              text::th("  ส่วนแก้ไขข้อมูลในตารางรหัส"));
    return false;
  }
  date = dateOf(t, "DATE");
  code = textOf(t, "CODE");
  // The name comes from the related Company record, which the relation positions. It is empty when
  // the table is missing or the code has no company row.
  storage::Table* company = m_screen.context().workspace().find(kBalanceCompany);
  name = company != nullptr && !company->eof() ? textOf(*company, "NAME") : std::string();
  quantity = numberOf(t, "P_BEG");
  money = numberOf(t, "M_BEG");
  m_oldKey = keyOf(date, code);
  return true;
}

bool BalanceEditor::dateLeft() {
  const Date lock = m_screen.context().services().settings().CLOCKAC;
  // An empty date is refused without a message. An empty lock date means there is no lock. A date
  // equal to the lock date passes; only earlier dates are refused.
  if (date.isEmpty()) return false;
  if (lock.isEmpty() || !(date < lock)) return true;
  m_screen.context().services().messages.info(text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"),
                                            text::th("  การควบคุมข้อมูลย้อนหลัง"));
  return false;
}

bool BalanceEditor::codeLeft() {
  yard::TableSession& c = m_screen.context();
  if (!m_picker.POPCODE(2, code, kBalanceStatus)) return false;
  storage::Table* company = c.workspace().find(kBalanceCompany);
  name = company != nullptr && !company->eof() ? textOf(*company, "NAME") : std::string();
  c.workspace().select(kBalanceStatus);
  return grid::CODCHK(m_screen.status(), c.services().messages, m_oldKey, keyOf(date, code));
}

// A pair found by the seek belongs to another row, unless this is an edit and the match is the
// remembered record. For a new row, or a remembered end of table, any match counts.
bool BalanceEditor::pairTaken() {
  storage::Table& t = m_screen.status();
  if (!t.seek(keyOf(date, code)).isOk() || !t.found()) return false;
  return m_isNew || m_rememberedEof || t.recNo() != m_remembered;
}

void BalanceEditor::goBack() {
  storage::Table& t = m_screen.status();
  Status back = m_rememberedEof ? t.goTo(0) : t.goTo(m_remembered);
  (void)back;
  m_screen.grid().REFRESH();
}

// A missing date or a blank code means nothing is written, and true closes the dialog. A lock or
// write failure is reported and also closes it.
bool BalanceEditor::save() {
  yard::TableSession& c = m_screen.context();
  if (date.isEmpty() || text::trimView(code).empty()) {
    goBack();
    return true;
  }
  if (!dateLeft()) return false;
  storage::Table& t = m_screen.status();
  c.workspace().select(kBalanceStatus);
  const char* const failTitle = "  ส่วนแก้ไขข้อมูลในตารางรหัส";
  // Under the file lock no station can add a row for the same pair between the look and the
  // write.
  if (!c.access().FIL_LOCK(0)) {
    grid::reportWriteFailure(c.services().messages, text::th(failTitle));
    goBack();
    return true;
  }
  if (pairTaken()) {
    Status unlocked = t.unlock();
    (void)unlocked;
    goBack();
    c.services().messages.info(text::th("รหัสนี้มีในตารางข้อมูลแล้ว !"), text::th("คำเตือน"));
    return false;
  }
  Status s = Status::ok();
  if (m_isNew) {
    if (!c.access().ADD_REC(0)) s = c.access().lastFailure();
  } else {
    // The seek in pairTaken moved the record pointer, so an edit returns to the remembered row
    // before it writes.
    s = t.goTo(m_remembered);
  }
  auto put = [&t](const char* field, auto write) -> Status {
    const auto index = t.fieldIndex(field);
    if (!index) return Status::error(StatusCode::Invalid, std::string("status has no ") + field);
    return write(*index);
  };
  if (s) s = put("DATE", [&](int f) { return t.putDate(f, date); });
  if (s) s = put("CODE", [&](int f) { return t.putText(f, code); });
  if (s) s = put("P_BEG", [&](int f) { return t.putNumber(f, quantity); });
  if (s) s = put("M_BEG", [&](int f) { return t.putNumber(f, money); });
  if (s) s = t.commit();
  // The lock is released after a failed write as well. A failed write or a failed unlock is
  // reported the same way.
  Status unlocked = t.unlock();
  if (!s || !unlocked) {
    grid::reportWriteFailure(c.services().messages, text::th(failTitle));
    goBack();
    return true;
  }
  grid::GridView& grid = m_screen.grid();
  grid.rowsChanged();
  if (m_isNew) {
    // A new row is appended, so BROWADJ moves the grid onto it; an edit only redraws.
    grid::BROWADJ(grid, t);
  } else {
    grid.REFRESH();
  }
  return true;
}

void BalanceEditor::cancel() { goBack(); }

}  // namespace vemba::accounts
