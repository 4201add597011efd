#include "ui/Button.h"

#include <QFontMetrics>

#include "errors/Trail.h"
#include "ui/Actions.h"
#include "ui/FieldFocus.h"
#include "ui/QtText.h"

namespace vemba::ui {

Button::Button(std::string_view caption, std::function<void()> action, QWidget* parent)
    : QPushButton(toCaption(caption), parent), m_action(std::move(action)) {
  // A click does not take the focus: the button first leaves the focused field itself, so the
  // field's check runs once, and only the check decides whether the button acts.
  setFocusPolicy(Qt::TabFocus);
  setAutoDefault(true);
  connect(this, &QPushButton::clicked, this, &Button::press);
}

Button& Button::asDefault(bool on) {
  setDefault(on);
  return *this;
}

Button& Button::actsWithoutCheck(bool on) {
  m_withoutCheck = on;
  return *this;
}

Button& Button::asCancel() {
  m_cancel = true;
  m_withoutCheck = true;
  return *this;
}

Button& Button::tooltip(std::string_view text) {
  setToolTip(toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  return *this;
}

Button& Button::sizeInDialogUnits(int width, int height) {
  const QFontMetrics m(font());
  setMinimumSize(width * m.averageCharWidth() / 4 + 8, height * m.height() / 8 + 4);
  return *this;
}

void Button::press() {
  if (!isEnabled()) return;
  if (!FieldFocus::leaveFocusedField(this, !m_withoutCheck)) return;
  errors::TrailFrame trail("button " + fromQString(text()).value_or(std::string()));
  runAction(m_action);
}

}  // namespace vemba::ui
