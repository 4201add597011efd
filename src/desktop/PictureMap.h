#pragma once
// The main window's picture (library\MAIN.BMP, 600 × 400): where it stands in the window, the
// areas that answer a click (`MAPSEL`) and the update stamp drawn over it (`SAYTEXT`).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "artwork/PictureLayout.h"
#include "desktop/Command.h"

namespace vemba::desktop {

using artwork::kPictureHeight;
using artwork::kPictureWidth;

// A clickable area of the picture, in pixels of the picture, bounds included.
struct PictureArea {
  int left = 0, right = 0, top = 0, bottom = 0;
  CommandEntry entry;
};

// The ten areas: the nine workflow buttons down the left and the report button.
const std::vector<PictureArea>& pictureAreas();

// `MAPSEL`: the area under (column, row) of the picture, or nothing.
std::optional<PictureArea> MAPSEL(int row, int column);

// Where the picture's top-left corner stands for a screen of that size: centred across, a
// third of the free height from the top.
int pictureLeft(int screenWidth);
int pictureTop(int screenHeight);

// The update stamp: its text and its top-left corner on the picture.
inline constexpr std::string_view kStampText = "UPDATE: 03/07/2009";
inline constexpr int kStampLeft = 425;
inline constexpr int kStampTop = 130;
// The access code ([Misc] Track) that hides the stamp.
inline constexpr std::string_view kAccessCode = "7851";

// Whether the stamp is drawn for this value of [Misc] Track (`CWEDIT`).
bool showsStamp(std::string_view trackSetting);

}  // namespace vemba::desktop
