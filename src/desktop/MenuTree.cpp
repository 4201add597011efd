/*
 * Builds the main window's menu tree once, as plain data, from small helpers for items,
 * separators, sub-menus and top entries. Each Thai caption and message is converted with text::th.
 * Each item's entry copies that converted caption, which the runner uses as the title of its "not
 * available" message. Every item has a rights number, and the number 0 skips the rights check.
 * Some items also carry a client command, which replaces the main one on a station whose CSERVER
 * setting is not "Y". menuTree returns a static vector built on its first call, so the tree is
 * built once and lives until the program ends.
 */
#include "desktop/MenuTree.h"

#include "base/Cp874.h"

namespace vemba::desktop {
namespace {

using text::th;

// The default of no client command means the item runs the same routine on every station.
MenuNode item(const char* caption, const char* message, int right, Command command,
              std::optional<Command> client = std::nullopt) {
  MenuNode n;
  n.caption = th(caption);
  n.message = th(message);
  n.entry = CommandEntry{n.caption, right, command, client};
  return n;
}

// A separator keeps an empty caption, message and entry. Only its kind is read when the menu is
// built.
MenuNode separator() {
  MenuNode n;
  n.kind = MenuNode::Kind::Separator;
  return n;
}

// Sub-menu nodes have no entry of their own, only the items they hold.
MenuNode submenu(const char* caption, const char* message, std::vector<MenuNode> children) {
  MenuNode n;
  n.kind = MenuNode::Kind::Submenu;
  n.caption = th(caption);
  n.message = th(message);
  n.children = std::move(children);
  return n;
}

// The entry is left default-built. Only a top with no items uses its entry, which the caller then
// sets.
MenuTop top(const char* caption, const char* message, std::vector<MenuNode> items) {
  return MenuTop{th(caption), th(message), std::move(items), {}};
}

// Tops and items are pushed in the order they appear on the menu bar and in each drop-down. Rights
// run from 1 to 26, but some numbers are shared. Both copy items check 23, both restore items
// check 25, and system settings shares 26 with all six font items.
std::vector<MenuTop> build() {
  using C = Command;
  std::vector<MenuTop> tree;
  tree.push_back(top("บันทึกการชั่งรถ", "ส่วนบันทึกข้อมูลการชั่งรถบรรทุก", {
      item("ชั่งรับซื้อเข้า", "ส่วนบันทึกการชั่งรับซื้อเข้าจากชาวนาชาวไร่", 1, C::TRKPROC1),
      separator(),
      item("ชั่งตักออก", "ส่วนบันทึกการชั่งตักออกของพ่อค้า", 2, C::TRKPROC2),
      separator(),
      item("ชั่งขายโอน", "ส่วนบันทึกการชั่งขายโอนระหว่างพ่อค้า", 3, C::TRKPROC3),
      separator(),
      item("ชั่งรับจ้างตาก", "ส่วนบันทึกการชั่งรับจ้างตาก", 4, C::TRKPROC4),
      separator(),
      item("ชั่งรับเทรวม", "ส่วนบันทึกการชั่งรับเทรวมหรือเคล้ากอง", 5, C::TRKPROC5),
      separator(),
      item("ชั่งรับจ้างชั่ง", "ส่วนบันทึกการรับจ้างชั่งรถ", 6, C::TRKPROC6),
  }));
  tree.push_back(top("บันทึกฝากถอนเงิน", "ส่วนการบันทึกข้อมูลการฝากและถอนเงิน", {
      item("บันทึกรับฝากเงิน", "ส่วนบันทึกข้อมูลการรับฝากเงินจากพ่อค้า", 7, C::MNPROC1),
      separator(),
      item("บันทึกการถอนเงิน", "ส่วนบันทึกข้อมูลการถอนเงินของพ่อค้า", 8, C::MNPROC2),
  }));
  tree.push_back(top("ปรับปรุงยอดบัญชี", "ส่วนบันทึกข้อมูลการปรับปรุงและยอดบัญชี", {
      item("บันทึกปรับปรุงสินค้า", "ส่วนบันทึกข้อมูลการปรับปรุงจำนวนสินค้า", 9, C::STKPROC),
      separator(),
      item("บันทึกยอดบัญชีพ่อค้า", "ส่วนบันทึกข้อมูลยอดบัญชีของพ่อค้า", 10, C::COMSTATUS),
  }));
  tree.push_back(top("รายงาน", "ส่วนการทำรายงานต่างๆ", {
      item("รายงานต่างๆ", "ส่วนจัดทำรายงานข้อมูลการชั่ง", 11, C::REPORT),
      separator(),
      item("บันทึกการแก้ไข", "ส่วนข้อมูลบันทึกการแก้ไข", 12, C::AUDITLIST),
  }));
  tree.push_back(top("ตารางรหัส", "ส่วนกำหนดรหัสข้อมูลต่างๆ", {
      item("รหัสชาวนาชาวไร่", "ส่วนกำหนดตารางรหัสชาวนาชาวไร่", 13, C::POPCODE_FARMER),
      separator(),
      item("รหัสพ่อค้า", "ส่วนกำหนดตารางรหัสพ่อค้า", 14, C::POPCODE_MERCHANT),
      separator(),
      item("รหัสสินค้า", "ส่วนกำหนดตารางรหัสสินค้า", 15, C::POPCODE_PRODUCT),
      separator(),
      item("รหัสพนักงาน", "ส่วนกำหนดตารางรหัสพนักงาน", 16, C::POPCODE_EMPLOYEE),
      separator(),
      item("รหัสรายงาน", "ส่วนกำหนดตารางรหัสรายงาน", 17, C::POPCODE_REPORT),
  }));
  tree.push_back(top("จัดการแฟ้มข้อมูล", "ส่วนจัดการระบบแฟ้มข้อมูล", {
      item("สรุปคำนวณข้อมูล", "ส่วนสรุปคำนวณและปิดงวดข้อมูล", 18, C::CLOSECALC),
      separator(),
      item("บำรุงรักษาแฟ้มข้อมูล", "ส่วนบำรุงรักษาแฟ้มข้อมูล", 19, C::FGINDEX),
      separator(),
      item("โอนข้อมูลผ่าน Modem", "ส่วนเตรียมการโอนข้อมูลผ่านสายโทรศัพท์", 20, C::FILESERVER1,
           C::FILECLIENT1),
      item("โอนข้อมูลผ่านสายสัญญาณ", "ส่วนเตรียมการโอนข้อมูลผ่านสายสัญญาณ", 21, C::FILESERVER2,
           C::FILECLIENT2),
      item("โอนข้อมูลผ่าน Diskette", "ส่วนการสร้าง Diskette โอนข้อมูล", 22, C::DISKSERVER,
           C::DISKCLIENT),
      separator(),
      submenu("ทำสำเนาข้อมูล", "ส่วนการทำสำเนาแฟ้มข้อมูล", {
          item("สำเนาบันทึกการทำงาน", "ทำสำเนาแฟ้มข้อมูลบันทึกการทำงานต่างๆ", 23, C::FGBACKUP1),
          separator(),
          item("สำเนาข้อมูลตารางรหัส", "ส่วนการทำสำเนาแฟ้มข้อมูลตารางรหัสต่างๆ", 23, C::FGBACKUP2),
      }),
      item("ลบข้อมูลออก", "ส่วนการสั่งลบข้อมูลการชั่ง", 24, C::FGDELETE),
      submenu("อ่านข้อมูลกลับ", "ส่วนการอ่านข้อมูลการชั่งจากสำเนา", {
          item("อ่านบันทึกการทำงาน", "อ่านแฟ้มข้อมูลบันทึกการทำงานต่างๆ", 25, C::FGRESTORE1),
          separator(),
          item("อ่านข้อมูลตารางรหัส", "ส่วนการอ่านแฟ้มข้อมูลตารางรหัสต่างๆ", 25, C::FGRESTORE2),
      }),
  }));
  tree.push_back(top("กำหนดค่าระบบ", "ส่วนการกำหนดและตั้งค่าตัวแปรต่างๆ", {
      item("กำหนดค่าระบบ", "ส่วนกำหนดค่าตัวแปรของระบบ", 26, C::VARSET),
      separator(),
      item("เครื่องพิมพ์", "ส่วนการตั้งค่าเครื่องพิมพ์", 0, C::PRINTERSETUP),
      separator(),
      item("อักษรรายงาน 1", "ส่วนกำหนดรูปแบบอักษรข้อมูลรายงาน", 26, C::FONTSEL1),
      item("อักษรรายงาน 2", "ส่วนกำหนดรูปแบบอักษรกลุ่มรายงาน", 26, C::FONTSEL2),
      item("อักษรรายงาน 3", "ส่วนกำหนดรูปแบบอักษรหัวรายงาน", 26, C::FONTSEL3),
      separator(),
      item("อักษรบัตรชั่ง 1", "ส่วนกำหนดรูปแบบอักษรบัตรชั่ง #1", 26, C::FONTSEL4),
      item("อักษรบัตรชั่ง 2", "ส่วนกำหนดรูปแบบอักษรบัตรชั่ง #2", 26, C::FONTSEL5),
      item("อักษรบัตรชั่ง 3", "ส่วนกำหนดรูปแบบอักษรบัตรชั่ง #3", 26, C::FONTSEL6),
      separator(),
      item("NotePad", "ส่วนเรียกใช้ Text editor", 0, C::NOTEPAD),
  }));
  // The exit top has no items, so BUILDMENU turns it into a plain bar action. Its entry is set
  // here, with right 0 and no client command.
  MenuTop leave = top("ออกจากโปรแกรม", "เสร็จการทำงานและออกจากโปรแกรม", {});
  leave.entry = CommandEntry{leave.caption, 0, C::EXIT, std::nullopt};
  tree.push_back(std::move(leave));
  return tree;
}

}  // namespace

const std::vector<MenuTop>& menuTree() {
  // The function-local static is built on the first call, and that build happens only once even
  // with concurrent callers. The returned reference stays valid for the rest of the program.
  static const std::vector<MenuTop> tree = build();
  return tree;
}

}  // namespace vemba::desktop
