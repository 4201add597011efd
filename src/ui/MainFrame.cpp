/*
 * Builds the main window: a fixed toolbar holding the button bar, a status-bar label, and menus
 * whose items run their actions inside a trail frame named after their caption. A central area
 * draws a picture at a given point. Clicks on the picture are reported relative to its top-left
 * corner, and an optional paint callback draws over it in those same coordinates. Closing the
 * window runs the may-close check first.
 */
#include "ui/MainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "errors/Trail.h"
#include "ui/Actions.h"
#include "ui/ButtonBar.h"
#include "ui/QtText.h"

namespace vemba::ui {

// The window's area with the picture placed in it.
class MainFrame::PictureArea final : public QWidget {
 public:
  explicit PictureArea(QWidget* parent) : QWidget(parent) {}

  void set(const QPixmap& picture, QPoint at, std::function<void(int, int)> click,
           std::function<void(QPainter&)> paint) {
    m_picture = picture;
    m_at = at;
    m_click = std::move(click);
    m_paint = std::move(paint);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // With no picture loaded nothing is drawn, including what the paint callback would draw.
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(m_at, m_picture);
    if (m_paint) {
      // Translated so that the paint callback draws in picture coordinates, the same coordinates
      // the click callback receives.
      painter.translate(m_at);
      m_paint(painter);
    }
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    setCursor(onPicture(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_click && onPicture(p)) {
      // Example: with the picture at (100, 50), a release at (130, 70) reaches the click callback
      // as (30, 20).
      const QPoint inside = p - m_at;
      runAction([&] { m_click(inside.x(), inside.y()); });
    }
  }

 private:
  bool onPicture(QPoint p) const { return !m_picture.isNull() && QRect(m_at, m_picture.size()).contains(p); }

  QPixmap m_picture;
  QPoint m_at;
  std::function<void(int, int)> m_click;
  std::function<void(QPainter&)> m_paint;
};

MainFrame::MainFrame(std::string_view title)
    : m_buttonBar(new ButtonBar(this)), m_statusText(new QLabel(this)), m_picture(new PictureArea(this)) {
  setWindowTitle(toQString(title));
  auto* bar = addToolBar(QStringLiteral("buttons"));
  bar->setMovable(false);
  bar->addWidget(m_buttonBar);
  m_statusText->setAlignment(Qt::AlignCenter);
  statusBar()->addWidget(m_statusText, 1);
  m_picture->setMouseTracking(true);
  setCentralWidget(m_picture);
}

QMenu* MainFrame::menu(std::string_view caption) { return menuBar()->addMenu(toCaption(caption)); }

QMenu* MainFrame::submenu(QMenu* parent, std::string_view caption) { return parent->addMenu(toCaption(caption)); }

QAction* MainFrame::item(QMenu* menu, std::string_view caption, std::string_view message,
                         std::function<void()> action) {
  QAction* a = menu->addAction(toCaption(caption));
  a->setStatusTip(toQString(message));
  connect(a, &QAction::triggered, this, [a, action = std::move(action)] {
    errors::TrailFrame trail("menu " + fromQString(a->text()).value_or(std::string()));
    runAction(action);
  });
  return a;
}

void MainFrame::setStatusText(std::string_view text) { m_statusText->setText(toQString(text)); }

void MainFrame::setPicture(const std::filesystem::path& file, int x, int y,
                           std::function<void(int, int)> click, std::function<void(QPainter&)> paint) {
  QPixmap picture;
  // A file that fails to load leaves a null pixmap, which hides the picture and makes clicks on
  // its area do nothing.
  picture.load(QString::fromStdString(file.string()));
  m_picture->set(picture, QPoint(x, y), std::move(click), std::move(paint));
}

MainFrame& MainFrame::mayClose(std::function<bool()> valid) {
  m_mayClose = std::move(valid);
  return *this;
}

int MainFrame::NHORZRES() const {
  // Falls back to the primary screen while the window is not yet on a screen; the result is 0 when
  // there is no screen at all.
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 0;
}

int MainFrame::NVERTRES() const {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 0;
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // The close is ignored, and the window stays open, when runCheck answers false.
  if (runCheck(m_mayClose)) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace vemba::ui
