#pragma once
// The colours every browse grid uses, and the colour type (base/Color.h) under the toolkit's
// names.

#include "base/Color.h"

namespace vemba::ui {

using vemba::blueOf;
using vemba::greenOf;
using vemba::redOf;
using vemba::Rgb;
using vemba::rgb;
namespace colors = vemba::colors;

// The colours of a browse grid. The defaults are the ones every screen of the program uses:
// light grey behind the rows, headings white on red, the highlighted row on green, and red
// text for rows that carry the deletion mark.
struct GridColors {
  Rgb background = colors::lightGrey;
  Rgb text = colors::black;
  Rgb headingText = colors::white;
  Rgb headingBack = colors::red;
  Rgb highlight = colors::green;
  Rgb deletedText = colors::red;
};

}  // namespace vemba::ui
