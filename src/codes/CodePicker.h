#pragma once
// The code pickers of the code screens (the interface is yard/CodePicker.h): `POPCODE` in
// picker mode from start to end, and the ExactCodePicker of tests and programs without a
// window, which accepts existing codes only. The desktop's picker, which opens the code browser
// when the code does not exist, is in codes/ui/CodeScreens.h.

#include <functional>
#include <string>
#include <string_view>

#include "yard/CodePicker.h"
#include "yard/TableSession.h"

namespace vemba::codes {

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
class ExactCodePicker final : public yard::CodePicker {
 public:
  // `context` must outlive the picker.
  explicit ExactCodePicker(yard::TableSession& context) : m_context(context) {}

  bool POPCODE(int kind, std::string& target, std::string_view returnAlias,
               const std::function<void()>& redraw = {}) override;

 private:
  yard::TableSession& m_context;
};

}  // namespace vemba::codes
