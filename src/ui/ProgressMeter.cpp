/*
 * Wraps QProgressBar so that a total of zero or less becomes a range of one, and any done count is
 * clamped into the range.
 */
#include "ui/ProgressMeter.h"

#include <algorithm>

namespace vemba::ui {

ProgressMeter::ProgressMeter(QWidget* parent) : QProgressBar(parent) {
  setRange(0, 100);
  setValue(0);
}

void ProgressMeter::setTotal(int total) {
  setRange(0, total > 0 ? total : 1);
  setValue(0);
}

void ProgressMeter::set(int done) {
  setValue(std::clamp(done, minimum(), maximum()));
  repaint();
}

}  // namespace vemba::ui
