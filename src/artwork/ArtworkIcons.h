#pragma once
// The 28 × 28 bitmaps of the button bars. Internal to the artwork; REQUIRES a QGuiApplication.

#include <QImage>
#include <string>
#include <string_view>
#include <vector>

namespace vemba::artwork::art {

inline constexpr int kIconSize = 28;

// The file names of the bitmaps: the main window's bar, then the transaction screens' bar.
const std::vector<std::string>& iconFiles();

// The bitmap of one of those files (letter case ignored); a null image for any other name.
QImage icon(std::string_view fileName);

}  // namespace vemba::artwork::art
