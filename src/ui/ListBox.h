#pragma once
// A list of lines (from a callback, read again on REFRESH) bound to the index of the chosen
// line (0 = the first). Enter or a double click runs the action on the chosen line.

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/Binding.h"
#include "ui/Control.h"

namespace vemba::ui {

class ListBox : public QListWidget, public Control {
  Q_OBJECT

 public:
  ListBox(std::function<std::vector<std::string>()> items, ValueBinding<int> current,
          QWidget* parent = nullptr);
  ListBox& onAction(std::function<void()> action);
  void REFRESH() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<std::vector<std::string>()> m_items;
  ValueBinding<int> m_current;
  std::function<void()> m_action;
};

}  // namespace vemba::ui
