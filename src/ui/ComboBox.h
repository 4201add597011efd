#pragma once
// A drop-down list of fixed texts bound to a text variable: choosing a line sets the variable to
// that line's text. A variable whose value is not in the list shows no line chosen.

#include <QComboBox>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Binding.h"
#include "ui/Control.h"

namespace vemba::ui {

class ComboBox : public QComboBox, public Control {
  Q_OBJECT

 public:
  // REQUIRES: the binding holds a text.
  ComboBox(std::vector<std::string> items, Binding binding, QWidget* parent = nullptr);
  ComboBox& tooltip(std::string_view text);
  void REFRESH() override;
  void ENABLE() { setEnabled(true); }
  void DISABLE() { setEnabled(false); }

 private:
  std::vector<std::string> m_items;
  Binding m_binding;
};

}  // namespace vemba::ui
