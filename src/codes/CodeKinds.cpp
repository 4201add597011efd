/*
 * Holds the five code kinds in one array that is built on first use and indexed by kind number
 * minus one. Each entry carries its right number and its CP874 titles and headings, converted by
 * th.
 */
#include "codes/CodeKinds.h"

#include <array>

#include "base/Cp874.h"

namespace vemba::codes {
namespace {

using text::th;

std::array<CodeKind, 5> makeKinds() {
  // Lookup is by position, so entries must stay in kFarmer..kProduct order: kMerchant (2) reads
  // index 1 and right 14.
  return {{
      {kFarmer, 13, th("  ส่วนจัดการตารางรหัสชาวนาชาวไร่"), th("  รหัส"), th("  ชื่อชาวนาชาวไร่"),
       th("  เพิ่มข้อมูลรหัสชาวนาชาวไร่"), th("  แก้ไขข้อมูลรหัสชาวนาชาวไร่เดิม")},
      {kMerchant, 14, th("  ส่วนจัดการตารางรหัสพ่อค้า"), th("  รหัสพ่อค้า"), th("  ชื่อพ่อค้า"),
       th("  เพิ่มข้อมูลรหัสพ่อค้า"), th("  แก้ไขข้อมูลรหัสพ่อค้าเดิม")},
      {kEmployee, 16, th("  ส่วนจัดการตารางรหัสพนักงาน"), th("  รหัสพนักงาน"), th("  ชื่อพนักงาน"),
       th("  เพิ่มข้อมูลรหัสพนักงานใหม่"), th("  แก้ไขข้อมูลรหัสพนักงานเดิม")},
      {kReport, 17, th("  ส่วนจัดการตารางรหัสรายงาน"), th("  รหัสรายงาน"), th("  ชื่อรายงาน"),
       th("  เพิ่มข้อมูลรหัสรายงานใหม่"), th("  แก้ไขข้อมูลรหัสรายงานเดิม")},
      {kProduct, 15, th("  ส่วนจัดการตารางรหัสสินค้า"), th("  รหัสสินค้า"), th("  ชื่อสินค้า"),
       th("  เพิ่มข้อมูลรหัสสินค้าใหม่"), th("  แก้ไขข้อมูลรหัสสินค้าเดิม")},
  }};
}

}  // namespace

const CodeKind& codeKind(int kind) {
  // A function-local static, initialised once on the first call.
  static const std::array<CodeKind, 5> kinds = makeKinds();
  return kinds[static_cast<std::size_t>(kind - 1)];
}

}  // namespace vemba::codes
