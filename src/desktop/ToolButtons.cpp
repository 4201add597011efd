/*
 * Builds the button bar's table once and hands out that same vector on every call. Each entry
 * comes from the local button helper, which converts the message and tooltip through th and copies
 * the converted tooltip into the command entry as its caption.
 */
#include "desktop/ToolButtons.h"

#include "base/Cp874.h"

namespace vemba::desktop {
namespace {

using text::th;

// The tooltip is converted before the entry is made, so the entry copies the converted text.
// `client` goes into the entry beside `command`; of the eleven buttons, only the three transfer
// buttons pass one.
ToolButton button(const char* bitmap, const char* message, const char* tooltip, int right,
                  Command command, bool group, std::optional<Command> client = std::nullopt) {
  ToolButton b{bitmap, th(message), th(tooltip), {}, group};
  b.entry = CommandEntry{b.tooltip, right, command, client};
  return b;
}

}  // namespace

// A function-local static is built on the first call only, so the returned reference stays valid
// for the program's life.
const std::vector<ToolButton>& toolButtons() {
  using C = Command;
  // The period-summary button checks right 10, though the menu item for it checks 18.
  static const std::vector<ToolButton> buttons{
      button("Report2.bmp", "ส่วนจัดทำรายงาน", "รายงาน", 11, C::REPORT, true),
      button("Close.bmp", "ส่วนสรุปคำนวณและปิดงวดข้อมูล", "คำนวณข้อมูล", 10, C::CLOSECALC, true),
      button("Modem.bmp", "ส่วนโอนข้อมูลผ่านสายโทรศัพท์", "โอนข้อมูลผ่าน Modem", 20,
             C::FILESERVER1, true, C::FILECLIENT1),
      button("Comms.bmp", "ส่วนโอนข้อมูลผ่านสายสัญญาณ", "โอนข้อมูลผ่านสายสัญญาณ", 21,
             C::FILESERVER2, false, C::FILECLIENT2),
      button("Diskette.bmp", "ส่วนโอนข้อมูลผ่าน Diskette", "โอนข้อมูลผ่าน Diskette", 22,
             C::DISKSERVER, false, C::DISKCLIENT),
      button("Prjadd.bmp", "ส่วนซ่อมบำรุงรักษาแฟ้มข้อมูล", "บำรุงรักษา", 19, C::FGINDEX, true),
      button("Folder.bmp", "ส่วนกำหนดค่าตัวแปรของระบบ", "ตั้งค่าตัวแปร", 26, C::VARSET, false),
      button("Calc.bmp", "เรียกใช้เครื่องคิดเลข", "เครื่องคิดเลข", 0, C::CALC, true),
      button("report.bmp", "กำหนดและตั้งค่าเครื่องพิมพ์", "ตั้งค่าเครื่องพิมพ์", 0, C::PRINTERSETUP, false),
      button("newfile.bmp", "เรียกใช้ Text Editor", "Notepad", 0, C::NOTEPAD, false),
      button("door.bmp", "เสร็จการทำงานและออกจากโปรแกรม", "ออกจากโปรแกรม", 0, C::EXIT, true),
  };
  return buttons;
}

}  // namespace vemba::desktop
