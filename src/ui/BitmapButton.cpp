/*
 * Builds a picture button whose click first leaves the focused field, with or without its check,
 * and only then runs the action through runAction. Chained setters set the status text, a fixed
 * size and whether the check is skipped.
 */
#include "ui/BitmapButton.h"

#include <QPixmap>

#include "ui/Actions.h"
#include "ui/FieldFocus.h"
#include "ui/QtText.h"

namespace vemba::ui {

BitmapButton::BitmapButton(const std::filesystem::path& file, std::string_view tooltip,
                           std::function<void()> action, QWidget* parent)
    : QToolButton(parent), m_action(std::move(action)) {
  // CR LF pairs become LF so each line break shows once.
  const QString tip = toQString(tooltip).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QPixmap picture;
  if (picture.load(QString::fromStdString(file.string()))) {
    setIcon(QIcon(picture));
    setIconSize(picture.size());
  } else {
    // Without a picture the tooltip text becomes the caption.
    setText(tip);
  }
  setToolTip(tip);
  setCursor(Qt::PointingHandCursor);
  // NoFocus keeps the field's focus until press() leaves it explicitly.
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  connect(this, &QToolButton::clicked, this, &BitmapButton::press);
}

BitmapButton& BitmapButton::message(std::string_view statusText) {
  setStatusTip(toQString(statusText));
  return *this;
}

BitmapButton& BitmapButton::sizePixels(int width, int height) {
  setFixedSize(width, height);
  // The icon is 6 pixels smaller than the button on each axis, so a 40 by 30 button holds a 34 by
  // 24 icon.
  setIconSize(QSize(width - 6, height - 6));
  return *this;
}

BitmapButton& BitmapButton::actsWithoutCheck(bool on) {
  m_withoutCheck = on;
  return *this;
}

void BitmapButton::press() {
  // press() is public and can be called directly, so a disabled button is checked here too.
  if (!isEnabled()) return;
  // When the field cannot be left, for example because its check refuses, the action does not run.
  if (!FieldFocus::leaveFocusedField(this, !m_withoutCheck)) return;
  runAction(m_action);
}

}  // namespace vemba::ui
