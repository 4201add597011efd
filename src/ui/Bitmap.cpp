/*
 * Shows a picture file as a fixed-size label and can run a click action, passing the click's
 * position inside the label.
 */
#include "ui/Bitmap.h"

#include <QMouseEvent>
#include <QPixmap>

#include "ui/Actions.h"

namespace vemba::ui {

Bitmap::Bitmap(const std::filesystem::path& file, QWidget* parent) : QLabel(parent) {
  QPixmap picture;
  // On failure the label stays empty at its default size, and loaded() tells which case happened.
  m_loaded = picture.load(QString::fromStdString(file.string()));
  if (m_loaded) {
    setPixmap(picture);
    setFixedSize(picture.size());
  }
}

Bitmap& Bitmap::onClick(std::function<void(int, int)> action) {
  m_onClick = std::move(action);
  setCursor(m_onClick ? Qt::PointingHandCursor : Qt::ArrowCursor);
  return *this;
}

void Bitmap::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left-button release with an action set is taken; other releases go on to QLabel.
  if (m_onClick && event->button() == Qt::LeftButton) {
    const QPoint at = event->position().toPoint();
    // Exceptions from the action go through runAction's report-and-retry loop.
    runAction([&] { m_onClick(at.x(), at.y()); });
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace vemba::ui
