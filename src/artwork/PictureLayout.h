#pragma once
// Where the buttons of the main picture (library\MAIN.BMP, 600 × 400) are drawn, and their
// captions. The main window answers clicks on exactly these boxes, so the picture and the
// click areas can never drift apart.

#include <string>
#include <vector>

namespace vemba::artwork {

inline constexpr int kPictureWidth = 600;
inline constexpr int kPictureHeight = 400;

// One button of the picture: a box in picture pixels (edges included) and its caption.
struct PictureButton {
  int left = 0, right = 0, top = 0, bottom = 0;
  std::string caption;  // CP874
};

// The nine workflow buttons (weighing kinds 1-6, deposit, withdrawal, stock adjustment) in
// that order, then the report button.
const std::vector<PictureButton>& pictureButtons();

}  // namespace vemba::artwork
