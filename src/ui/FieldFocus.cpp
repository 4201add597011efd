/*
 * Keeps one FieldFocus per window, created on first request as the window's direct child, and lets
 * a button leave the focused edit field first, with or without the field's check.
 */
#include "ui/FieldFocus.h"

#include <QApplication>
#include <QWidget>

#include "ui/EditField.h"

namespace vemba::ui {

FieldFocus& FieldFocus::of(QWidget* widget) {
  QWidget* window = widget->window();
  if (auto* rules = window->findChild<FieldFocus*>(QString(), Qt::FindDirectChildrenOnly)) return *rules;
  return *new FieldFocus(window);
}

void FieldFocus::restore(QWidget* field) {
  m_restoring = true;
  field->setFocus(Qt::OtherFocusReason);
  m_restoring = false;
}

bool FieldFocus::leaveFocusedField(QWidget* button, bool check) {
  auto* field = dynamic_cast<EditField*>(QApplication::focusWidget());
  if (!field || field->window() != button->window()) return true;
  if (!check) {
    field->assign();
    return true;
  }
  // A refused check returns before the button takes the focus, so the focus stays in the field.
  if (!field->leave()) return false;
  FieldFocus& rules = of(button);
  // Set only while the focus moves to the button, so that this move can be told apart through
  // isLeftByButton.
  rules.m_leftByButton = field;
  if (button->focusPolicy() != Qt::NoFocus) button->setFocus(Qt::OtherFocusReason);
  rules.m_leftByButton = nullptr;
  return true;
}

}  // namespace vemba::ui
