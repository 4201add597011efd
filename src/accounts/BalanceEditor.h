#pragma once
// The balance editor without its window (`COMSTATEDIT`): the date, merchant and the two
// brought-forward values of one `status` row, new or the highlighted one, with the checks of
// its fields and the save. The view binds its fields to the members below, runs the checks
// when a field is left and save() from "&บันทึก"; it closes when save() or cancel() says so.
//
// A (date, merchant) pair identifies a row. The merchant field refuses a pair another row
// already has; the save looks again under the table's file lock, so that a date changed after
// the merchant field was left, or a row another station added meanwhile, never makes a second
// row for one merchant and day (the period close would count it twice).

#include <string>

#include "accounts/BalanceScreen.h"
#include "base/Date.h"
#include "yard/CodePicker.h"

namespace vemba::accounts {

class BalanceEditor {
 public:
  // `screen` (open) and `picker` must outlive the editor.
  BalanceEditor(BalanceScreen& screen, yard::CodePicker& picker, bool isNew);

  // Remembers the current row and loads the values: a new row starts empty with today's date;
  // an existing one from the row. Past the last row an existing one cannot be edited: shows
  // "ไม่มีข้อมูลในตารางรหัส !" and answers false (the dialog is not shown).
  bool begin();

  bool isNew() const { return m_isNew; }
  // "  เพิ่มข้อมูลสถานะของพ่อค้า" or "  แก้ไขข้อมูลสถานะของพ่อค้า" (CP874).
  std::string title() const;

  // The dialog's values.
  Date date;
  std::string code = std::string(10, ' ');
  std::string name;
  double quantity = 0;  // P_BEG, kilograms
  double money = 0;     // M_BEG, baht

  // The date field: not empty and not before the lock date ("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock
  // ข้อมูล"). False keeps the focus there.
  bool dateLeft();
  // The merchant field: the merchant picker accepts a code, the name follows, and no other row
  // has the pair ("รหัสนี้มีในตารางข้อมูลแล้ว !"). False keeps the focus there.
  bool codeLeft();

  // "&บันทึก": with a date and a merchant, writes DATE, CODE, P_BEG and M_BEG (a new row is
  // appended, then shown on the grid with BROWADJ). A pair that another row has is refused
  // with "รหัสนี้มีในตารางข้อมูลแล้ว !" and the dialog stays open (false); a date before the
  // lock date likewise. Without a date or merchant nothing is written and the grid goes back
  // to the remembered row. True when the dialog may close.
  bool save();
  // "&ยกเลิก": back to the remembered row.
  void cancel();

 private:
  std::string keyOf(Date day, std::string_view merchant) const;
  void goBack();
  bool pairTaken();

  BalanceScreen& m_screen;
  yard::CodePicker& m_picker;
  bool m_isNew;
  std::uint32_t m_remembered = 0;
  bool m_rememberedEof = true;
  std::string m_oldKey;
};

}  // namespace vemba::accounts
