#pragma once
// The main window `OWND`: the title with the yard's name, the menu tree, the button bar, the
// picture library\MAIN.BMP with its click areas and update stamp over the background brush,
// and the status bar with its idle line. Every entry goes through the command runner (rights
// check, then the screen); the exit entries close the window, which asks the exit question.

#include <QPoint>
#include <functional>
#include <memory>

#include "desktop/CommandRunner.h"
#include "desktop/Services.h"
#include "ui/MainFrame.h"

class QPainter;

namespace vemba::desktop {

class MainWindow {
 public:
  // `mayClose` is asked before the window closes (the exit question). Every reference must
  // outlive the window.
  MainWindow(Services& services, CommandRunner& runner, std::function<bool()> mayClose);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  ui::MainFrame& frame() { return *m_frame; }
  // Where the picture's top-left corner stands in the window's central area.
  QPoint pictureOrigin() const { return m_pictureOrigin; }

  // Runs one entry: the exit entry closes the window, every other one goes to the runner.
  void choose(const CommandEntry& entry);

  // The idle line of the status bar.
  static std::string idleText();

 private:
  void BUILDMENU();
  void buildButtonBar();
  void placePicture();
  // `MAPSEL` on a click at (x, y) of the picture.
  void clickPicture(int x, int y);
  // `SAYTEXT`: the update stamp over the picture.
  void SAYTEXT(QPainter& painter) const;

  Services& m_services;
  CommandRunner& m_runner;
  std::unique_ptr<ui::MainFrame> m_frame;
  QPoint m_pictureOrigin;
};

}  // namespace vemba::desktop
