#pragma once
// A check box bound to a logical variable; ticking it sets the variable at once.

#include <QCheckBox>
#include <string_view>

#include "ui/Binding.h"
#include "ui/Control.h"

namespace vemba::ui {

class CheckBox : public QCheckBox, public Control {
  Q_OBJECT

 public:
  CheckBox(std::string_view caption, ValueBinding<bool> binding, QWidget* parent = nullptr);
  void REFRESH() override;
  void ENABLE() { setEnabled(true); }
  void DISABLE() { setEnabled(false); }

 private:
  ValueBinding<bool> m_binding;
};

}  // namespace vemba::ui
