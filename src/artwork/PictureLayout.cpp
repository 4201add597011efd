/*
 * Builds the button list once, on the first call, each caption converted by text::th, which ends
 * the program if one cannot be written in CP874. The nine workflow buttons, 21 rows high at a
 * 32-row pitch, come first and the report button last, the order the main picture relies on.
 */
#include "artwork/PictureLayout.h"

#include "base/Cp874.h"

namespace vemba::artwork {

const std::vector<PictureButton>& pictureButtons() {
  static const std::vector<PictureButton> buttons{
      {20, 180, 104, 124, text::th("ชั่งรับซื้อเข้า")},
      {20, 180, 136, 156, text::th("ชั่งตักออก")},
      {20, 180, 168, 188, text::th("ชั่งขายโอน")},
      {20, 180, 200, 220, text::th("ชั่งรับจ้างตาก")},
      {20, 180, 232, 252, text::th("ชั่งรับเทรวม")},
      {20, 180, 264, 284, text::th("ชั่งรับจ้างชั่ง")},
      {20, 180, 296, 316, text::th("บันทึกรับฝากเงิน")},
      {20, 180, 328, 348, text::th("บันทึกการถอนเงิน")},
      {20, 180, 360, 380, text::th("บันทึกปรับปรุงสินค้า")},
      {252, 344, 340, 400, text::th("รายงาน")},
  };
  return buttons;
}

}  // namespace vemba::artwork
