#pragma once
// The modal error dialog as the handler uses it: the error's text at the top, the list of
// "Called from" lines under "&Stack List", and the buttons "&Quit", "&Retry" (only when the
// error allows a retry), "&Default" (only when it allows a default) and "See Error.log file".
// The Qt dialog lives in the toolkit; tests answer with a scripted one.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vemba::errors {

enum class ErrorChoice { Quit, Retry, Default };

struct ErrorDialogContent {
  std::string description;          // ERRORMESSAGE of the error (CP874)
  std::vector<std::string> stack;   // the "Called from" lines
  bool canRetry = false;
  bool canDefault = false;
  std::filesystem::path logFile;    // what "See Error.log file" opens
};

// The button that Enter presses: "&Quit", except when exactly one of "&Retry" and "&Default" is
// offered; then that one.
inline ErrorChoice defaultChoice(bool canRetry, bool canDefault) {
  if (canRetry && !canDefault) return ErrorChoice::Retry;
  if (canDefault && !canRetry) return ErrorChoice::Default;
  return ErrorChoice::Quit;
}

class ErrorDialog {
 public:
  virtual ~ErrorDialog() = default;
  // Builds the dialog, calls `built` once it stands, then shows it modally and returns the
  // button chosen; closing the window is Quit. Nothing when the dialog could not be built.
  virtual std::optional<ErrorChoice> show(const ErrorDialogContent& content,
                                          const std::function<void()>& built) = 0;
};

}  // namespace vemba::errors
