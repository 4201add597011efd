#pragma once
// The focus rules that edit fields and buttons share within one window: a field's check runs
// when the focus leaves it, and when the check refuses the focus goes back to the field without
// any other field's check running on the way. A button acts only after the field that holds the
// focus has been left with its check passed, unless the button acts without the check.

#include <QObject>

class QWidget;

namespace vemba::ui {

class EditField;

class FieldFocus final : public QObject {
  Q_OBJECT

 public:
  // The rules of the window that `widget` belongs to.
  static FieldFocus& of(QWidget* widget);

  // Puts the focus back on `field` after its check refused; no check runs meanwhile.
  void restore(QWidget* field);
  bool restoring() const { return m_restoring; }

  // Before a button acts: the field of this window that holds the focus is left. With
  // `check`, its check runs and the focus then moves to the button; false when it refuses (the
  // focus stays in the field). Without, the typed value is taken and the focus stays.
  static bool leaveFocusedField(QWidget* button, bool check);

  // Whether the focus is moving to `target` right after its field was left by a button.
  bool isLeftByButton(const EditField* field) const { return m_leftByButton == field; }

  // The window is closing: focus changes are no longer leaving fields.
  void setClosing(bool closing) { m_closing = closing; }
  bool closing() const { return m_closing; }

 private:
  explicit FieldFocus(QObject* window) : QObject(window) {}

  bool m_restoring = false;
  bool m_closing = false;
  const EditField* m_leftByButton = nullptr;
};

}  // namespace vemba::ui
