#pragma once
// A control whose content comes from the program's values and is read again by `REFRESH`:
// labels re-evaluate their text, fields reload their variable, grids re-read their rows.

namespace vemba::ui {

class Control {
 public:
  virtual ~Control() = default;
  virtual void REFRESH() = 0;
};

}  // namespace vemba::ui

#include <QString>

namespace vemba::ui {

// Gives a widget the object name tests find it by: named(field, "plateField").
template <typename W>
W& named(W& widget, const char* name) {
  widget.setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace vemba::ui
