#pragma once
// The run-time error dialog on Qt: the error's text at the top, "&Stack List" over the list of
// "Called from" lines, and the buttons "&Quit", "&Retry" and "&Default" (each only when the
// error allows it) and "See Error.log file", which opens the log in the desktop's text editor
// without waiting for it. Enter presses "&Quit", or the only one of "&Retry" and "&Default"
// offered; closing the window is "&Quit".

#include "errors/ErrorDialog.h"
#include "platform/ProgramLauncher.h"

namespace vemba::ui {

class QtErrorDialog final : public errors::ErrorDialog {
 public:
  // REQUIRES: `launcher` outlives the dialog object.
  explicit QtErrorDialog(platform::ProgramLauncher& launcher) : m_launcher(launcher) {}

  std::optional<errors::ErrorChoice> show(const errors::ErrorDialogContent& content,
                                          const std::function<void()>& built) override;

 private:
  platform::ProgramLauncher& m_launcher;
};

}  // namespace vemba::ui
