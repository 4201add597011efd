#pragma once
// The code picker as other screens' controllers reach it: the validation of a code field
// (`POPCODE` in picker mode). The desktop program gives the Qt picker (codes/ui/CodeScreens.h),
// which opens the code browser when the code does not exist; tests and programs without a
// window give the ExactCodePicker, which accepts existing codes only.

#include <functional>
#include <string>
#include <string_view>

#include "yard/TableSession.h"

namespace vemba::codes {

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

class CodeBrowser;

// `POPCODE` in picker mode from start to end: opens the browser on `target` at the signed-in
// user's level for the table; when the code is not accepted at once, `show` (may be empty: the
// user gives up at once) presents the browser; then `target` takes the result and `redraw`
// runs. True when a code was accepted.
bool pickCode(yard::TableSession& context, int kind, std::string& target, std::string_view returnAlias,
              const std::function<void()>& redraw,
              const std::function<void(CodeBrowser&)>& show);

// A picker without a window: accepts a code that exists at its full width (also a
// deletion-marked one) and refuses any other, leaving `target` as it was.
class ExactCodePicker final : public CodePicker {
 public:
  // `context` must outlive the picker.
  explicit ExactCodePicker(yard::TableSession& context) : m_context(context) {}

  bool POPCODE(int kind, std::string& target, std::string_view returnAlias,
               const std::function<void()>& redraw = {}) override;

 private:
  yard::TableSession& m_context;
};

}  // namespace vemba::codes
