/*
 * Wraps control callbacks in a retry loop. A std::exception that escapes is reported through
 * raiseError; a Retry answer runs the callback again, and any other answer gives up.
 */
#include "ui/Actions.h"

#include <exception>

#include "errors/ErrorHandler.h"

namespace vemba::ui {
namespace {

// The handler's answer to an exception that escaped a callback.
errors::ErrorAnswer report(const char* what) {
  // Each report is filed under the VEMBA subsystem and offers both Retry and Default.
  errors::ErrorInfo e;
  e.subsystem = "VEMBA";
  e.description = what;
  e.canRetry = true;
  e.canDefault = true;
  return errors::raiseError(e);
}

}  // namespace

void runAction(const std::function<void()>& action) {
  // An empty action does nothing, and exceptions not derived from std::exception are not caught.
  if (!action) return;
  for (;;) {
    try {
      action();
      return;
    } catch (const std::exception& ex) {
      if (report(ex.what()) != errors::ErrorAnswer::Retry) return;
    }
  }
}

bool runCheck(const std::function<bool()>& check) {
  // An empty check passes, while a throwing check that is not retried counts as refused.
  if (!check) return true;
  for (;;) {
    try {
      return check();
    } catch (const std::exception& ex) {
      if (report(ex.what()) != errors::ErrorAnswer::Retry) return false;
    }
  }
}

}  // namespace vemba::ui
