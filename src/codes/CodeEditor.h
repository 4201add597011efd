#pragma once
// The editor of one code table record without its window (`CEDIT01` farmer, `CEDIT02`
// merchant, `CEDIT03` employee, `CEDIT04` report, `CEDIT05` product): the record's fields as
// working values, their checks, the defaults of a new record and the writing back. The view
// shows fields() with their masks, binds them to text() and number(), runs check() when a
// field is left, and on "&บันทึก" calls save(); on "&ยกเลิก" or closing, cancel().

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "yard/TableSession.h"
#include "codes/CodeKinds.h"
#include "codes/EditorFields.h"
#include "grid/GridView.h"
#include "grid/TablePlace.h"
#include "storage/Table.h"

namespace vemba::codes {

class CodeEditor {
 public:
  // `table`: the code table of `kind`, the selected table of the context's workspace, standing
  // on the record to edit (any record for a new one). `level`: the user's level for the table.
  // Everything must outlive the editor. REQUIRES: isCodeKind(kind).
  CodeEditor(yard::TableSession& context, storage::Table& table, int kind, bool isNew, int level);

  // Remembers the current record; a new record moves past the last one, so every field reads
  // empty or zero, and takes the defaults of a new record (a merchant's from the settings).
  // A stored record past the end of the table shows "ไม่มีข้อมูลในตารางรหัส !" titled
  // "  ส่วนแก้ไขข้อมูลในตารางรหัส" and answers false: no dialog is to be shown.
  bool begin();

  bool isNew() const { return m_isNew; }
  int kind() const { return m_kind.kind; }
  const std::string& title() const { return m_isNew ? m_kind.addTitle : m_kind.editTitle; }

  // The fields the dialog shows: those of the kind that the table has.
  const std::vector<EditorField>& fields() const { return m_fields; }
  // The field's picture (the price picture comes from the settings).
  std::string mask(const EditorField& field) const;

  // Working values: texts at the stored field's width, numbers. REQUIRES: the field is one of
  // fields() of that type (a choice is a text).
  std::string& text(std::string_view field);
  double& number(std::string_view field);

  // The field's check when it is left: the code is not empty (it is upper-cased first) and
  // CODCHK(old code, code) holds; the name is not empty; the credit limit not below -1; the
  // price not negative; a choice one of its choices. Only the duplicate code shows a message.
  bool check(const EditorField& field);
  // The first field whose check refuses, in dialog order, or null when all pass. Saving runs
  // this first, so that a field the operator never entered cannot be stored empty.
  const EditorField* firstRefused();

  // The employee editor's "ร&หัสผ่าน" and "&อำนาจ" buttons: on a stored employee, at level 6.
  bool offersUserButtons() const;

  // "&บันทึก": when every check passes, writes every field of fields() (the code upper-cased):
  // a new record is appended (waiting as long as another station holds the append), written,
  // committed and shown by BROWADJ on `grid`; a stored one is locked (waiting likewise),
  // written and committed. Locks are released. False when a check refuses (nothing written)
  // or the record could not be written ("ไม่สามารถบันทึกข้อมูลได้"; a half-written new record
  // is deletion-marked so that no empty code stays live).
  bool save(grid::GridView& grid);
  // Closing without saving: back to the remembered record.
  void cancel();

 private:
  void load();
  void applyNewDefaults();
  Status writeFields();

  yard::TableSession& m_context;
  storage::Table& m_table;
  const CodeKind& m_kind;
  bool m_isNew;
  int m_level;
  grid::TablePlace m_place;
  std::vector<EditorField> m_fields;
  std::map<std::string, std::string, std::less<>> m_texts;
  std::map<std::string, double, std::less<>> m_numbers;
  std::string m_oldCode;
};

}  // namespace vemba::codes
