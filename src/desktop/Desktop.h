#pragma once
// The desktop program from sign-in to its end, on Qt Widgets: the start-up steps of
// StartUp.h carried out with the real sign-in dialog, main window and message loop.

#include <memory>

#include "desktop/CommandRunner.h"
#include "desktop/MainWindow.h"
#include "desktop/Services.h"
#include "desktop/StartUp.h"

namespace vemba::errors {
class ErrorHandler;
}

namespace vemba::desktop {

class Desktop final : public StartUpSteps {
 public:
  // `handler` (may be null) learns when the main window's message loop runs. Every reference
  // must outlive the desktop.
  Desktop(Services& services, const ScreenTable& screens, errors::ErrorHandler* handler);
  ~Desktop() override;

  void closeTables() override;
  void prepareLook() override;
  bool signIn() override;
  void periodSummary() override;
  void openMainWindow() override;
  int runMessageLoop() override;

  // The main window once it is open, else null.
  MainWindow* mainWindow() { return m_window.get(); }

 private:
  bool mayCloseMainWindow();

  Services& m_services;
  const ScreenTable& m_screens;
  errors::ErrorHandler* m_handler;
  CommandRunner m_runner;
  std::unique_ptr<MainWindow> m_window;
};

}  // namespace vemba::desktop
