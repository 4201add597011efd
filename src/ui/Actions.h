#pragma once
// Runs the program's callbacks from controls (button actions, timer actions, field checks, grid
// actions). An exception that escapes one is an unexpected error: it goes to the installed error
// handler, and the callback runs again when the handler answers Retry.

#include <functional>

namespace vemba::ui {

void runAction(const std::function<void()>& action);

// A check that fails by exception counts as refused.
bool runCheck(const std::function<bool()>& check);

}  // namespace vemba::ui
