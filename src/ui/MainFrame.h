#pragma once
// The program's main frame window: a title, a menu bar, a button bar, a background picture that
// may answer clicks and draw over itself, and a status bar that shows a fixed text centred and,
// while a menu item or button is under the pointer, that item's message. A request to close the
// window asks the may-close callback. It tells the screen's resolution (`NHORZRES`,
// `NVERTRES`) so the picture can be placed.

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <string_view>

class QLabel;
class QMenu;
class QPainter;

namespace vemba::ui {

class ButtonBar;

class MainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainFrame(std::string_view title);

  // Menus: a top-level menu, a sub-menu, an item with its status message and action.
  QMenu* menu(std::string_view caption);
  QMenu* submenu(QMenu* parent, std::string_view caption);
  QAction* item(QMenu* menu, std::string_view caption, std::string_view message,
                std::function<void()> action);

  ButtonBar& buttonBar() { return *m_buttonBar; }
  void setStatusText(std::string_view text);

  // The picture shown in the window at (x, y) of the window's area; `click` gets positions
  // relative to the picture, `paint` draws over it (positions relative to the picture).
  void setPicture(const std::filesystem::path& file, int x, int y,
                  std::function<void(int x, int y)> click,
                  std::function<void(QPainter& painter)> paint = {});

  MainFrame& mayClose(std::function<bool()> valid);

  int NHORZRES() const;
  int NVERTRES() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class PictureArea;

  ButtonBar* m_buttonBar;
  QLabel* m_statusText;
  PictureArea* m_picture;
  std::function<bool()> m_mayClose;
};

}  // namespace vemba::ui
