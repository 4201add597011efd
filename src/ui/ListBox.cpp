/*
 * Shows lines from a callback in a single-selection list and writes the chosen row index back
 * through the binding. REFRESH rebuilds the list and selects the bound row.
 */
#include "ui/ListBox.h"

#include <QKeyEvent>

#include "ui/Actions.h"
#include "ui/QtText.h"

namespace vemba::ui {

ListBox::ListBox(std::function<std::vector<std::string>()> items, ValueBinding<int> current,
                 QWidget* parent)
    : QListWidget(parent), m_items(std::move(items)), m_current(std::move(current)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  REFRESH();
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1, which means no current row, is never written to the binding.
    if (row >= 0 && m_current.set) m_current.set(row);
  });
  connect(this, &QListWidget::itemDoubleClicked, this, [this] { runAction(m_action); });
}

ListBox& ListBox::onAction(std::function<void()> action) {
  m_action = std::move(action);
  return *this;
}

void ListBox::REFRESH() {
  // Signals are blocked so that clearing and refilling the list does not write rows to the binding
  // as if the user had chosen them.
  const QSignalBlocker quiet(this);
  clear();
  if (m_items) {
    for (const auto& line : m_items()) addItem(toQString(line));
  }
  const int row = m_current.get ? m_current.get() : 0;
  // An index out of range leaves no row current; an unset getter selects the first line.
  if (row >= 0 && row < count()) setCurrentRow(row);
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_action) {
    runAction(m_action);
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace vemba::ui
