#include "desktop/PictureMap.h"

#include <algorithm>

#include "base/Cp874.h"

namespace vemba::desktop {
namespace {

// The right and the routine behind each button of the picture, in the picture's order.
struct AreaCommand {
  int right;
  Command command;
};

}  // namespace

const std::vector<PictureArea>& pictureAreas() {
  using C = Command;
  static const std::vector<PictureArea> areas = [] {
    const AreaCommand commands[] = {{1, C::TRKPROC1}, {2, C::TRKPROC2}, {3, C::TRKPROC3}, {4, C::TRKPROC4},
                                    {5, C::TRKPROC5}, {6, C::TRKPROC6}, {7, C::MNPROC1},  {8, C::MNPROC2},
                                    {9, C::STKPROC},  {11, C::REPORT}};
    std::vector<PictureArea> built;
    const auto& buttons = artwork::pictureButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const auto& b = buttons[i];
      built.push_back(PictureArea{b.left, b.right, b.top, b.bottom,
                                  CommandEntry{b.caption, commands[i].right, commands[i].command, {}}});
    }
    return built;
  }();
  return areas;
}

std::optional<PictureArea> MAPSEL(int row, int column) {
  for (const auto& a : pictureAreas()) {
    if (column >= a.left && column <= a.right && row >= a.top && row <= a.bottom) return a;
  }
  return std::nullopt;
}

// A screen smaller than the picture shows it from its top-left corner.
int pictureLeft(int screenWidth) { return std::max(0, (screenWidth - kPictureWidth) / 2); }
int pictureTop(int screenHeight) { return std::max(0, (screenHeight - kPictureHeight) / 3); }

bool showsStamp(std::string_view trackSetting) { return text::trimView(trackSetting) != kAccessCode; }

}  // namespace vemba::desktop
