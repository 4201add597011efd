/*
 * Holds the fixed click areas of the main picture, each tied to a caption, a right number and a
 * command. It also finds the area under a click and places the picture on a screen. MAPSEL scans
 * pictureAreas() in list order. pictureLeft and pictureTop give the picture's offset for a given
 * screen size.
 */
#include "app/shell/PictureMap.h"

#include <algorithm>

#include "base/Cp874.h"

namespace vemba::shell {
namespace {

// The caption is converted by text::th, and the entry's last member is left empty.
PictureArea area(int left, int right, int top, int bottom, const char* caption, int rightNo,
                 Command command) {
  return PictureArea{left, right, top, bottom, CommandEntry{text::th(caption), rightNo, command, {}}};
}

}  // namespace

const std::vector<PictureArea>& pictureAreas() {
  using C = Command;
  static const std::vector<PictureArea> areas{
      area(20, 180, 104, 124, "ชั่งรับซื้อเข้า", 1, C::TRKPROC1),
      area(20, 180, 136, 156, "ชั่งตักออก", 2, C::TRKPROC2),
      area(20, 180, 168, 188, "ชั่งขายโอน", 3, C::TRKPROC3),
      area(20, 180, 200, 220, "ชั่งรับจ้างตาก", 4, C::TRKPROC4),
      area(20, 180, 232, 252, "ชั่งรับเทรวม", 5, C::TRKPROC5),
      area(20, 180, 264, 284, "ชั่งรับจ้างชั่ง", 6, C::TRKPROC6),
      area(20, 180, 296, 316, "บันทึกรับฝากเงิน", 7, C::MNPROC1),
      area(20, 180, 328, 348, "บันทึกการถอนเงิน", 8, C::MNPROC2),
      area(20, 180, 360, 380, "บันทึกปรับปรุงสินค้า", 9, C::STKPROC),
      area(252, 344, 340, 400, "รายงาน", 11, C::REPORT),
  };
  return areas;
}

// Bounds are inclusive and no two areas overlap. Row 140, column 100 therefore matches only the
// TRKPROC2 area.
std::optional<PictureArea> MAPSEL(int row, int column) {
  for (const auto& a : pictureAreas()) {
    if (column >= a.left && column <= a.right && row >= a.top && row <= a.bottom) return a;
  }
  return std::nullopt;
}

// A screen smaller than the picture shows it from its top-left corner.
int pictureLeft(int screenWidth) { return std::max(0, (screenWidth - kPictureWidth) / 2); }
// A third of the spare height goes above the picture, and a negative spare clamps to 0.
int pictureTop(int screenHeight) { return std::max(0, (screenHeight - kPictureHeight) / 3); }

// True unless the trimmed setting equals kAccessCode.
bool showsStamp(std::string_view trackSetting) { return text::trimView(trackSetting) != kAccessCode; }

}  // namespace vemba::shell
