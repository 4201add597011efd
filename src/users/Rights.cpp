/*
 * Converts between the stored rights string and the rights editor's thirty one-character values,
 * supplies the editor's labels and legend, and performs the rights check. Values are normalised on
 * the way in, where anything not a level becomes "0", and only cut or padded on the way out.
 * Access reads the session's rights string afresh on every check.
 */
#include "users/Rights.h"

#include <algorithm>
#include <vector>

#include "base/Cp874.h"

namespace vemba::users {
namespace {

bool isLevel(char c) { return c >= '0' && c <= '0' + kTopLevel; }

}  // namespace

bool TRUSCHK(std::string_view digit) { return digit.size() == 1 && isLevel(digit[0]); }

std::array<std::string, kRightCount> editableRights(std::string_view trustee) {
  std::array<std::string, kRightCount> values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // Example: trustee "36x" gives "3", "6", "0", and positions 4 to 30, past its end, each give
    // "0".
    const char c = i < trustee.size() ? trustee[i] : ' ';
    values[i] = std::string(1, isLevel(c) ? c : '0');
  }
  return values;
}

std::string joinRights(const std::array<std::string, kRightCount>& values) {
  std::string joined;
  // A cleared value is stored as a blank, which reads as level 0; a longer value keeps only its
  // first character.
  for (const auto& v : values) joined += v.empty() ? ' ' : v[0];
  return joined;
}

const std::string& rightLabel(int right) {
  static const std::vector<std::string> labels = [] {
    std::vector<std::string> l;
    for (const char* utf8 : {
             "ส่วนการชั่งรับซื้อเข้า", "ส่วนการชั่งตักออก", "ส่วนการชั่งขายโอน",
             "ส่วนการชั่งรับจ้างตาก", "ส่วนการชั่งรับเทรวม", "ส่วนการรับจ้างชั่งรถ",
             "ส่วนรับฝากเงิน", "ส่วนถอนเงินฝาก", "ส่วนปรับปรุงจำนวน",
             "ส่วนข้อมูลยอดบัญชี", "ส่วนทำรายงานต่างๆ", "ส่วนบันทึกการแก้ไข",
             "ส่วนตารางรหัสชาวนา", "ส่วนตารางรหัสพ่อค้า", "ส่วนตารางรหัสสินค้า",
             "ส่วนตารางรหัสพนักงาน", "ส่วนตารางรหัสรายงาน", "ส่วนสรุปคำนวณข้อมูล",
             "ส่วนบำรุงรักษาแฟ้ม", "โอนข้อมูลผ่าน Modem", "โอนข้อมูลผ่านสายสัญญาณ",
             "สร้างแผ่นโอนข้อมูล", "ส่วนการทำสำเนา", "ส่วนการสั่งลบข้อมูล",
             "ส่วนการอ่านข้อมูล", "กำหนดค่าตัวแปร"}) {
      l.push_back(text::th(utf8));
    }
    return l;
  }();
  static const std::string none;
  // Outside 1-26 a reference to one static empty string is returned, so the result stays valid for
  // the caller.
  if (right < 1 || right > kRightsInUse) return none;
  return labels[static_cast<std::size_t>(right - 1)];
}

const std::array<std::string, kTopLevel + 1>& legendLines() {
  static const std::array<std::string, kTopLevel + 1> lines = [] {
    std::array<std::string, kTopLevel + 1> l{
        text::th("0 = ไม่มีอำนาจ"),
        text::th("1 = ดู/ค้นหา"),
        text::th("2 = ดู/ค้นหา/พิมพ์"),
        text::th("3 = ดู/ค้นหา/พิมพ์/บันทึก"),
        text::th("4 = ดู/ค้นหา/พิมพ์/บันทึก/แก้ไข"),
        text::th("5 = ดู/ค้นหา/พิมพ์/บันทึก/แก้ไข/ลบ"),
        text::th("6 = อำนาจเต็มที่")};
    std::size_t width = 0;
    for (const auto& line : l) width = std::max(width, line.size());
    // Widths are byte counts of the CP874 text, one byte per character, so all seven padded lines
    // end up the same length.
    for (auto& line : l) line = text::padRight(line, width);
    return l;
  }();
  return lines;
}

bool Access::AUTHCHK(int right, int minimum) {
  // A passing check shows nothing; only a refusal shows the alert.
  if (minimum <= level(right)) return true;
  m_messages.alert(text::th("คุณไม่มีอำนาจที่จะใช้คำสั่งนี้"), text::th("  ส่วนการกำหนดอำนาจ"));
  return false;
}

}  // namespace vemba::users
