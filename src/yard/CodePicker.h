#pragma once
// The code picker as the screens' controllers reach it: the validation of a code field
// (`POPCODE` in picker mode) against one of the yard's code tables. The code screens implement
// it (codes/CodePicker.h: the exact picker of tests and programs without a window;
// codes/ui/CodeScreens.h: the desktop's, which opens the code browser when the code does not
// exist); the desktop hands its maker to the screens that need one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "yard/TableSession.h"

namespace vemba::yard {

class CodePicker {
 public:
  virtual ~CodePicker() = default;

  // Validates the code in `target` against the code table `kind` (1 farmer, 2 merchant,
  // 3 employee, 4 report, 5 product). True when a code was accepted: `target` then holds the
  // record's `CODE` at its full width. False when the user gave up: `target` holds the value it
  // had. `redraw` (may be empty) runs after `target` was set, to redraw the caller's field.
  // The code table stays open in the caller's workspace (it is opened there when it was not);
  // the table `returnAlias` (when given) is selected again before returning.
  virtual bool POPCODE(int kind, std::string& target, std::string_view returnAlias,
                       const std::function<void()>& redraw = {}) = 0;
};

// Makes the picker a screen uses over its table session (which must outlive the picker).
using CodePickers = std::function<std::unique_ptr<CodePicker>(TableSession&)>;

}  // namespace vemba::yard
