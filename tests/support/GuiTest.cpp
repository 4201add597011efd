/*
 * Helpers for Qt widget tests built on QTest and gtest. One QApplication is made on first use and
 * never destroyed. Typing sends ASCII printables as ordinary key clicks and every other character
 * as a raw key event carrying its text. whenModal arms a 5 ms timer that polls for the next
 * visible modal widget, activates it and runs the caller's function on it once. It must therefore
 * be called before the code that opens the dialog and blocks in its event loop. Dialog buttons are
 * found by object name, and a missing one fails the test instead of crashing it.
 */
#include "support/GuiTest.h"

#include <QAbstractButton>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace vemba::testing {

QApplication& app() {
  // QApplication keeps references to argc and argv, so they are static to outlive it.
  static int argc = 1;
  static char name[] = "vemba-gui-test";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);  // lives until the process ends
  return *instance;
}

void typeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // For example, 'a' goes through keyClick, while a Thai character arrives as a press and a
    // release of Qt::Key_unknown with that character as the event text.
    if (c.unicode() < 128 && c.isPrint()) {
      QTest::keyClick(widget, static_cast<char>(c.unicode()));
    } else {
      QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(widget, static_cast<Qt::Key>(key), modifiers);
}

bool waitFor(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

namespace {

void pressNamed(QWidget* dialog, const char* name) {
  auto* button = dialog != nullptr ? find<QAbstractButton>(dialog, name) : nullptr;
  if (button == nullptr) {
    ADD_FAILURE() << "no " << name << " in the dialog";
    return;
  }
  button->click();
}

}  // namespace

void pressAccept(QWidget* dialog) { pressNamed(dialog, "acceptButton"); }
void pressCancel(QWidget* dialog) { pressNamed(dialog, "cancelButton"); }

void showAndActivate(QWidget* window) {
  window->show();
  window->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void whenModal(std::function<void(QWidget*)> drive, QWidget* except) {
  auto* poll = new QTimer(&app());
  // The drive function is held by a shared pointer, so the copied lambda keeps it alive for as
  // long as the connection exists.
  auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(drive));
  QObject::connect(poll, &QTimer::timeout, poll, [poll, shared, except] {
    QWidget* modal = QApplication::activeModalWidget();
    // Until a suitable modal shows up, the timer simply fires again 5 ms later.
    if (!modal || modal == except || !modal->isVisible()) return;
    // The timer is stopped and deleted later, since this runs inside its own slot, so `drive` runs
    // only once.
    poll->stop();
    poll->deleteLater();
    // Drive it as the active window, as a person would: the checks that run when a field loses
    // the focus need the window to hold it, which a busy machine may not have granted yet.
    modal->activateWindow();
    QApplication::setActiveWindow(modal);
    (void)QTest::qWaitForWindowActive(modal, 5000);
    (*shared)(modal);
  });
  poll->start(5);
}

void saveScreenshot(QWidget* window, const char* name) {
  // VEMBA_BINARY_DIR comes from the build. mkpath creates the folder if it is missing, and a
  // failed save is not reported.
  const QString dir = QStringLiteral(VEMBA_BINARY_DIR "/screenshots");
  QDir().mkpath(dir);
  window->grab().save(dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png"));
}

void activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

}  // namespace vemba::testing
