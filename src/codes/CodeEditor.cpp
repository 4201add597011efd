/*
 * Edits one code table record through working copies of its fields. begin leaves the table on the
 * record (for a new one, past the last record) and load copies each field of the kind that the
 * table actually has into a text map or a number map, with merchant defaults for a new record.
 * check and firstRefused validate those copies. save then appends or locks the record through the
 * shared access, writes the loaded fields, commits, unlocks and updates the grid. m_place
 * remembers the record the table stood on when the editor was built, so cancel can return there.
 */
#include "codes/CodeEditor.h"

#include "base/Cp874.h"
#include "grid/GridRoutines.h"

namespace vemba::codes {

using text::th;

// m_place is built from the table before begin can move it, so it holds the caller's record;
// codeKind requires a kind from 1 to 5.
CodeEditor::CodeEditor(yard::TableSession& context, storage::Table& table, int kind, bool isNew, int level)
    : m_context(context),
      m_table(table),
      m_kind(codeKind(kind)),
      m_isNew(isNew),
      m_level(level),
      m_place(table) {}

bool CodeEditor::begin() {
  if (m_isNew) {
    (void)m_table.goTo(0);  // past the last record: every field reads empty
  } else if (m_table.eof()) {
    m_context.services().messages.info(th("ไม่มีข้อมูลในตารางรหัส !"), th("  ส่วนแก้ไขข้อมูลในตารางรหัส"));
    return false;
  }
  // Loading runs before applyNewDefaults, so the defaults overwrite the empty values read past the
  // last record.
  load();
  if (m_isNew) applyNewDefaults();
  return true;
}

// Fields keep the order of editorFields, which firstRefused and writeFields follow; a null number
// becomes 0 and a null text empty.
void CodeEditor::load() {
  m_fields.clear();
  m_texts.clear();
  m_numbers.clear();
  for (const EditorField& field : editorFields(m_kind.kind)) {
    const auto index = m_table.fieldIndex(field.name);
    if (!index) continue;  // a yard's own table without this field
    m_fields.push_back(field);
    if (field.type == EditorField::Type::Number) {
      auto value = m_table.number(*index);
      m_numbers[field.name] = value ? *value : 0.0;
    } else {
      auto value = m_table.text(*index);
      m_texts[field.name] = value ? std::string(*value) : std::string();
    }
  }
  // The stored code at its full width, empty for a new record; CODCHK compares against it, and
  // save uses it to see whether the code changed.
  m_oldCode = m_isNew ? std::string() : text("CODE");
  if (m_kind.kind == kMerchant) {
    // An empty method reads as "-", an empty lock or own-rate switch as "N".
    for (auto [field, empty] : {std::pair{"LEVELC", "-"}, {"LOCK", "N"}, {"SERVAR", "N"}}) {
      auto it = m_texts.find(field);
      if (it != m_texts.end() && text::trim(it->second).empty()) {
        // padRight keeps the stored width: an empty one-character LOCK becomes "N", and a blank
        // LEVELC becomes "-" plus blanks.
        it->second = text::padRight(empty, it->second.size());
      }
    }
  }
}

// Only fields the table has are set: settings CLEVEL1..4 go to LEVEL1..4 and CINT_R1..5 to
// INT_R1..5; CREDIT starts at -1, the lowest value its check accepts.
void CodeEditor::applyNewDefaults() {
  if (m_kind.kind != kMerchant) return;
  const app::Settings& s = m_context.services().settings();
  auto setNumber = [&](const char* field, double value) {
    if (auto it = m_numbers.find(field); it != m_numbers.end()) it->second = value;
  };
  setNumber("CREDIT", -1);
  setNumber("SERVICE", 0);
  const double levels[] = {s.CLEVEL1, s.CLEVEL2, s.CLEVEL3, s.CLEVEL4};
  const double rates[] = {s.CINT_R1, s.CINT_R2, s.CINT_R3, s.CINT_R4, s.CINT_R5};
  for (int i = 0; i < 4; ++i) setNumber(("LEVEL" + std::to_string(i + 1)).c_str(), levels[i]);
  for (int i = 0; i < 5; ++i) setNumber(("INT_R" + std::to_string(i + 1)).c_str(), rates[i]);
}

std::string CodeEditor::mask(const EditorField& field) const {
  return field.priceMask ? m_context.services().settings().FMPRICE : field.mask;
}

std::string& CodeEditor::text(std::string_view field) { return m_texts.find(field)->second; }

double& CodeEditor::number(std::string_view field) { return m_numbers.find(field)->second; }

bool CodeEditor::check(const EditorField& field) {
  using Check = EditorField::Check;
  switch (field.check) {
    case Check::None:
      return true;
    case Check::Code: {
      std::string& code = text(field.name);
      // The code is upper-cased in place, so the value saved is the upper-cased one even when a
      // later check refuses.
      code = text::upper(code);
      if (text::trim(code).empty()) return false;
      return grid::CODCHK(m_table, m_context.services().messages, m_oldCode, code);
    }
    case Check::Name:
      return !text::trim(text(field.name)).empty();
    case Check::NotBelowMinusOne:
      return number(field.name) >= -1;
    case Check::NotNegative:
      return number(field.name) >= 0;
    case Check::Chosen: {
      // The value is trimmed first, so a stored "Y " matches the choice "Y".
      const std::string value = text::trim(text(field.name));
      for (const auto& choice : field.choices) {
        if (value == choice) return true;
      }
      return false;
    }
  }
  return true;
}

const EditorField* CodeEditor::firstRefused() {
  for (const EditorField& field : m_fields) {
    // Stops at the first refusal, so only the checks up to that field run, with their side effects
    // such as upper-casing the code.
    if (!check(field)) return &field;
  }
  return nullptr;
}

bool CodeEditor::offersUserButtons() const {
  return m_kind.kind == kEmployee && !m_isNew && m_level >= 6;
}

Status CodeEditor::writeFields() {
  for (const EditorField& field : m_fields) {
    const int index = *m_table.fieldIndex(field.name);
    Status s = field.type == EditorField::Type::Number
                   ? m_table.putNumber(index, number(field.name))
                   : m_table.putText(index, text(field.name));
    // The first failed put ends the loop; later fields stay unwritten and nothing is committed.
    if (!s) return s;
  }
  return m_table.commit();
}

bool CodeEditor::save(grid::GridView& grid) {
  if (firstRefused() != nullptr) return false;
  storage::SharedAccess& access = m_context.access();
  Messages& messages = m_context.services().messages;
  const std::string title = th("  ส่วนแก้ไขข้อมูลในตารางรหัส");

  // A new record: ADD_REC(0) appends it; when writing fails, the appended record is
  // deletion-marked and committed. The unlock runs in every case, and rowsChanged is called
  // because the row count changed. BROWADJ runs only on full success.
  if (m_isNew) {
    if (!access.ADD_REC(0)) {
      grid::reportWriteFailure(messages, title);
      return false;
    }
    Status written = writeFields();
    if (!written) {
      // The appended record must not stay as a live record with an empty or partial code.
      (void)m_table.deleteRecord();
      (void)m_table.commit();
    }
    Status unlocked = m_table.unlock();
    grid.rowsChanged();
    if (!written || !unlocked) {
      grid::reportWriteFailure(messages, title);
      grid.REFRESH();
      return false;
    }
    grid::BROWADJ(grid, m_table);
    return true;
  }

  if (!access.REC_LOCK(0)) {
    grid::reportWriteFailure(messages, title);
    return false;
  }
  Status written = writeFields();
  Status unlocked = m_table.unlock();
  // The edited code, padded to the old width, is compared with the old one; only a changed code
  // tells the grid its rows changed, since the record may now sort elsewhere. REFRESH always
  // redraws the written values.
  if (text::padRight(text("CODE"), m_oldCode.size()) != m_oldCode) grid.rowsChanged();
  grid.REFRESH();
  if (!written || !unlocked) {
    grid::reportWriteFailure(messages, title);
    return false;
  }
  return true;
}

// Returns to the record remembered at construction, undoing the move past the end made for a new
// record.
void CodeEditor::cancel() { (void)m_place.restore(); }

}  // namespace vemba::codes
