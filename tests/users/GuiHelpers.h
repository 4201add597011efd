#pragma once
// Small helpers of the users' and the shell's GUI tests: the application object, typing, waiting
// on the event loop without sleeping, driving the next modal window, and saving a picture of a
// window under VEMBA_BINARY_DIR/screenshots/ for a person to look at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vemba::test {

inline QApplication& guiApp() {
  static int argc = 1;
  static char name[] = "vemba-gui-test";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);  // lives until the process ends
  return *instance;
}

// Types text key by key; characters beyond ASCII arrive as key events carrying their text.
inline void typeInto(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    if (c.unicode() < 128 && c.isPrint()) {
      QTest::keyClick(widget, static_cast<char>(c.unicode()));
    } else {
      QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

// Makes `window` the active window, as a click on it would, so that focus moves and the checks
// on leaving a field run.
inline void activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Once the next modal window other than `except` is up, runs `drive` on it from the event loop.
inline void whenModal(std::function<void(QWidget*)> drive, QWidget* except = nullptr) {
  auto* poll = new QTimer(&guiApp());
  auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(drive));
  QObject::connect(poll, &QTimer::timeout, poll, [poll, shared, except] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == except || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    (*shared)(modal);
  });
  poll->start(5);
}

inline void saveScreenshot(QWidget* window, const char* name) {
  const QString dir = QStringLiteral(VEMBA_BINARY_DIR "/screenshots");
  QDir().mkpath(dir);
  window->grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

template <typename W>
W* child(QWidget* root, const char* name) {
  return root->findChild<W*>(QString::fromLatin1(name));
}

}  // namespace vemba::test
