/*
 * Holds one fixed row per screen kind 1-6, together with the lookups over it: the direction
 * warning, the list of fields a save writes, and the remark labels read from the configuration
 * file.
 */
#include "weighing/WeighingKinds.h"

#include "app/ConfigFile.h"
#include "base/Cp874.h"

namespace vemba::weighing {
namespace {

// The table is a function-local static built on first use. Each brace follows the member order of
// WeighingKind, from kind through creditCheck.
const std::array<WeighingKind, 6>& kinds() {
  static const std::array<WeighingKind, 6> table = {{
      {1, "  ส่วนบันทึกข้อมูลการชั่งรับซื้อเข้า", "พ่อค้า", "ผู้ขาย", false, true, 3,
       {"ความชื้น", "สิ่งเจือปน", "หมายเหตุ"}, true, true, "หักอื่นๆ", "เงินคงเหลือ", +1, true},
      {2, "  ส่วนบันทึกข้อมูลการชั่งพ่อค้าตักออก", "พ่อค้า", "", false, true, 2,
       {"หมายเหตุ", "", ""}, false, true, "หักอื่นๆ", "รวมเงิน", -1, false},
      {3, "  ส่วนบันทึกข้อมูลการชั่งขายโอนระหว่างพ่อค้า", "ผู้ซื้อ", "ผู้ขาย", true, true, 3,
       {"ความชื้น", "สิ่งเจือปน", "หมายเหตุ"}, true, true, "หักอื่นๆ", "เงินคงเหลือ", 0, true},
      {4, "  ส่วนบันทึกข้อมูลการชั่งรับจ้างตาก", "ผู้จ้าง", "", false, true, 2,
       {"หมายเหตุ", "", ""}, false, true, "ค่าตาก", "รวมเงิน", 0, false},
      {5, "  ส่วนบันทึกข้อมูลการชั่งพ่อค้าเทรวมกอง", "พ่อค้า", "", false, true, 2,
       {"หมายเหตุ", "", ""}, false, true, "หักอื่นๆ", "รวมเงิน", +1, false},
      {6, "  ส่วนบันทึกข้อมูลการรับจ้างชั่งรถ", "ผู้จ้าง", "", false, false, 1,
       {"หมายเหตุ", "", ""}, false, false, "", "", 0, false},
  }};
  return table;
}

}  // namespace

// Kinds 3, 4 and 6 have direction 0, so they get an empty warning.
const char* WeighingKind::directionText() const {
  if (direction > 0) return "น้ำหนักชั่งเข้าต้องมากกว่าน้ำหนักชั่งออก";
  if (direction < 0) return "น้ำหนักชั่งเข้าต้องน้อยกว่าน้ำหนักชั่งออก";
  return "";
}

// Kind n is element n−1, so kind 1 is the first row.
const WeighingKind& weighingKind(int kind) { return kinds()[static_cast<std::size_t>(kind - 1)]; }

// Kinds 1 and 3 write all 20 fields and kind 6 writes 11. Every other kind gets the 16 merchant
// fields, which have no FARMER, FMNAME, REMARK3 or PRICE.
const std::vector<const char*>& storedFields(int kind) {
  static const std::vector<const char*> full = {
      "TICKET", "TRUCK", "COMPANY", "FARMER", "FMNAME", "PRODUCT", "REMARK1",
      "REMARK2", "REMARK3", "DAYIN", "TMIN", "WIN", "DAYOUT", "TMOUT",
      "WOUT", "ADJ_W", "PRICE", "ADJ_M", "MOVE", "SCALE"};
  static const std::vector<const char*> merchant = {
      "TICKET", "TRUCK", "COMPANY", "PRODUCT", "REMARK1", "REMARK2", "DAYIN", "TMIN",
      "WIN", "DAYOUT", "TMOUT", "WOUT", "ADJ_W", "ADJ_M", "MOVE", "SCALE"};
  static const std::vector<const char*> hire = {"TICKET", "TRUCK", "COMPANY", "REMARK1",
                                                "DAYIN",  "TMIN",  "WIN",     "DAYOUT",
                                                "TMOUT",  "WOUT",  "SCALE"};
  if (kind == 1 || kind == 3) return full;
  if (kind == 6) return hire;
  return merchant;
}

// Only the first `remarks` labels are filled; the rest stay empty strings.
std::array<std::string, 3> remarkLabels(int kind, app::ConfigFile& config) {
  const WeighingKind& k = weighingKind(kind);
  std::array<std::string, 3> labels;
  for (int i = 0; i < k.remarks; ++i) {
    const std::string fallback = text::th(k.remarkDefaults[static_cast<std::size_t>(i)]);
    labels[static_cast<std::size_t>(i)] = fallback;
    // For example, kind 1's second remark reads the key "Remark12" in section [Name].
    const std::string key = "Remark" + std::to_string(kind) + std::to_string(i + 1);
    const app::ConfigValue read = config.GET("Name", key, app::ConfigValue(fallback));
    // If the file yields a value that is not text, the built-in default label is kept.
    if (const auto* text = std::get_if<std::string>(&read)) labels[static_cast<std::size_t>(i)] = *text;
  }
  return labels;
}

}  // namespace vemba::weighing
