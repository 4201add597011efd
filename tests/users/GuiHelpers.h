#pragma once
// The names the users', shell's and code tables' GUI tests use for the shared GUI-test helpers
// (support/GuiTest.h), plus finding a child widget by its object name.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "support/GuiTest.h"

namespace vemba::test {

inline QApplication& guiApp() { return ui::test::app(); }

inline void typeInto(QWidget* widget, const QString& text) { ui::test::typeText(widget, text); }

// Makes `window` the active window, as a click on it would, so that focus moves and the checks
// on leaving a field run.
// The window is already shown (a modal dialog being driven).
inline void activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

inline void whenModal(std::function<void(QWidget*)> drive, QWidget* except = nullptr) {
  ui::test::whenModal(std::move(drive), except);
}

inline void saveScreenshot(QWidget* window, const char* name) {
  ui::test::saveScreenshot(window, name);
}

template <typename W>
W* child(QWidget* root, const char* name) {
  return root->findChild<W*>(QString::fromLatin1(name));
}

}  // namespace vemba::test
