#pragma once
// Colours and fonts of the program as Qt draws them. Configured faces are mapped to installed
// faces with Thai glyphs (print::installedFace), so Thai always renders on screen and on paper.

#include <QColor>
#include <QFont>

#include "print/FontStyle.h"

class QPaintDevice;

namespace vemba::ui {

QColor toQColor(Rgb color);

// The Qt font of a logical font. Sizes count in pixels of `device` (a printer counts in its
// dots); nullptr means the screen. A height of 0 keeps the default size.
QFont toQFont(const print::FontStyle& style, QPaintDevice* device = nullptr);

}  // namespace vemba::ui
