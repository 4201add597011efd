/*
 * Builds the error dialog from the content and names its widgets, then activates it and reports
 * which button ended it. If building throws, there is no answer.
 */
#include "ui/QtErrorDialog.h"

#include <QApplication>
#include <exception>
#include <memory>

#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "ui/ListBox.h"

namespace vemba::ui {

using errors::ErrorChoice;

std::optional<ErrorChoice> QtErrorDialog::show(const errors::ErrorDialogContent& content,
                                               const std::function<void()>& built) {
  std::unique_ptr<Dialog> dialog;
  ErrorChoice choice = ErrorChoice::Quit;
  // The list's selected index; only the list uses it.
  int line = 0;
  try {
    dialog = std::make_unique<Dialog>(text::th("  ข้อผิดพลาดขณะทำงาน"), 560, 320);
    Dialog& d = *dialog;
    named(d, "errorDialog");
    named(d.label(content.description), "errorText");
    d.newLine();
    d.label("&Stack List");
    d.newLine();
    named(d.listBox([stack = content.stack] { return stack; }, bindIndex(line)), "stackList");
    d.newLine();
    // The preferred choice's button becomes the default. Each button captures d and choice by
    // reference, which holds because both live until show returns.
    const ErrorChoice preferred = errors::defaultChoice(content.canRetry, content.canDefault);
    auto add = [&](const char* caption, const char* name, ErrorChoice answer) {
      Button& b = named(d.button(caption, [&d, &choice, answer] {
                          choice = answer;
                          d.END();
                        }), name);
      b.asDefault(answer == preferred);
    };
    add("&Quit", "quitButton", ErrorChoice::Quit);
    if (content.canRetry) add("&Retry", "retryButton", ErrorChoice::Retry);
    if (content.canDefault) add("&Default", "defaultButton", ErrorChoice::Default);
    named(d.button("See Error.log file", [this, log = content.logFile] {
            const auto command = platform::textEditorCommand(log);
            // A missing editor command or a failed start only beeps; the dialog stays open.
            if (!command || !m_launcher.start(*command)) QApplication::beep();
          }), "seeLogButton");
    // Closing the window is "&Quit": whatever button was pressed last stands otherwise.
    d.mayClose([] { return true; });
  } catch (const std::exception&) {
    // Any standard exception while building gives no choice, and the built callback is not run.
    return std::nullopt;
  }
  // Called once every widget exists and before ACTIVATE.
  if (built) built();
  dialog->ACTIVATE();
  return choice;
}

}  // namespace vemba::ui
