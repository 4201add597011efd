#pragma once
// What the toolkit's GUI tests share: the application object, typing (Thai included), waiting on
// the event loop without sleeping, driving the next modal window, and saving a picture of a
// window under build/screenshots/ so a person can look at it.

#include <QApplication>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include <QWidget>

namespace vemba::testing {

// The one QApplication of the test program (made on first use).
QApplication& app();

// Fixture that makes sure the application exists.
class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { app(); }
};

// Types the text into the widget key by key, as a keyboard would (non-ASCII characters arrive
// as key events carrying their text).
void typeText(QWidget* widget, const QString& text);
void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Processes events until `done` holds or `ms` pass; false on time-out.
bool waitFor(const std::function<bool()>& done, int ms = 5000);

// Shows a window and waits until it is exposed and active.
void showAndActivate(QWidget* window);

// Once the next modal window is up (a dialog other than `except`), runs `drive` on it from the
// event loop.
void whenModal(std::function<void(QWidget*)> drive, QWidget* except = nullptr);

// Saves a picture of the window as build/screenshots/<name>.png.
void saveScreenshot(QWidget* window, const char* name);

// Clicks the dialog's OK or Cancel (every dialog names them "acceptButton" and "cancelButton");
// a test fails when the dialog has none.
void pressAccept(QWidget* dialog);
void pressCancel(QWidget* dialog);

// Makes an already shown window the active one, as a click on it would, so that focus moves
// and the checks on leaving a field run.
void activate(QWidget* window);

// The widget of that object name inside `root`, or nullptr.
template <typename W>
W* find(QWidget* root, const char* name) {
  return root->findChild<W*>(QString::fromLatin1(name));
}

// The same, for a widget the test needs: a test fails when `root` has none of that name.
template <typename W>
W* child(QWidget* root, const char* name) {
  W* w = find<W>(root, name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

}  // namespace vemba::testing
