/*
 * Runs the picker mode of the code browser from opening to the value written back into the
 * caller's field.
 */
#include "codes/CodePicker.h"

#include "codes/CodeBrowser.h"

namespace vemba::codes {

bool pickCode(yard::TableSession& context, int kind, std::string& target, std::string_view returnAlias,
              const std::function<void()>& redraw,
              const std::function<void(CodeBrowser&)>& show) {
  CodeBrowser browser(context, CodeBrowser::Mode::Picker, kind, target,
                      codeTableLevel(context.services().session, kind), std::string(returnAlias));
  bool accepted = false;
  // Failed returns at once, leaving target as it was and skipping redraw; Accepted and Browse both
  // copy result into target and run redraw. With no show, finish runs at once without acceptance,
  // so target gets back its passed value.
  switch (browser.open()) {
    case CodeBrowser::Opening::Failed:
      return false;
    case CodeBrowser::Opening::Accepted:
      accepted = true;
      break;
    case CodeBrowser::Opening::Browse:
      if (show) show(browser);
      accepted = browser.finish();
      break;
  }
  target = browser.result();
  if (redraw) redraw();
  return accepted;
}

// No show is given, so a code that does not exist exactly returns false with target unchanged.
bool ExactCodePicker::POPCODE(int kind, std::string& target, std::string_view returnAlias,
                              const std::function<void()>& redraw) {
  return pickCode(m_context, kind, target, returnAlias, redraw, {});
}

}  // namespace vemba::codes
