#pragma once
// A modal dialog: a title, a size in pixels, the program's base font, optional colours, and its
// controls laid out as a Form. `ACTIVATE` shows it and runs a nested event loop until it closes;
// the caller continues after that. The initialisation callback runs once the dialog is shown;
// the may-close callback is asked whenever the dialog is to close (`END`, the window's close
// button, Esc without a cancel button) and keeps it open when it answers false. Esc presses the
// cancel button when there is one. A screen with a grid may bind Enter to act on the grid's row
// while it is open (`onEnter`): Enter in a field then leaves the field (its check passing) and
// acts; Enter on a button still presses that button.
//
// OK and Cancel are the dialog's own: `okCancel` places "&ตกลง" and "&ยกเลิก" centred on a line
// of their own, named kAcceptButton and kCancelButton in every dialog (GUI tests press them by
// these names). OK runs its accept callback and closes the dialog when it answers true;
// `accepted()` then says so, so the caller reads the dialog's value, or the callback is the one
// controller method the dialog calls. Cancel, Esc and the window's close button close it
// without accepting.

#include <QDialog>
#include <functional>
#include <source_location>
#include <string_view>

#include "ui/Form.h"
#include "print/FontStyle.h"

namespace vemba::ui {

class Button;

// The object names of every dialog's OK and Cancel.
inline constexpr const char* kAcceptButton = "acceptButton";
inline constexpr const char* kCancelButton = "cancelButton";

// What OK does before the dialog closes: false keeps the dialog open (a check failed and said
// so, the focus is where the user must look).
using AcceptAction = std::function<bool()>;

// A dialog's OK and Cancel, for the focus and the tab order.
struct DialogButtons {
  Button& accept;
  Button& cancel;
};

class Dialog : public QDialog, public Form {
  Q_OBJECT

 public:
  // `parent`: nullptr means the active window. A width or height of 0 fits the controls.
  explicit Dialog(std::string_view title, int width = 0, int height = 0, QWidget* parent = nullptr);

  Dialog& colors(Rgb text, Rgb background);
  Dialog& useFont(const print::FontStyle& font);
  Dialog& onInit(std::function<void()> init);
  Dialog& mayClose(std::function<bool()> valid);
  // What Enter does anywhere in the dialog (except on a button); none: Enter moves on.
  Dialog& onEnter(std::function<void()> action);
  const std::function<void()>& enterAction() const { return m_enterAction; }

  // The error log names the screen by its title, and the source line that opened it.
  void ACTIVATE(std::source_location where = std::source_location::current());
  // Closes the dialog unless the may-close callback refuses; true when it closed.
  bool END();
  // Whether the dialog is open (between ACTIVATE and its closing).
  bool isOpen() const { return m_open; }

  // OK and Cancel on a new line, centred, 35 × 12 dialog units each; OK is the default button.
  // Without `accept` OK just closes accepted.
  DialogButtons okCancel(AcceptAction accept = {});
  // The same two placed apart, on the current line, where a dialog has buttons between them
  // (a caption other than "&ตกลง" / "&ยกเลิก" where the screen's own word is another, such as
  // "&บันทึก").
  Button& acceptButton(AcceptAction accept = {}, std::string_view caption = {});
  Button& cancelButton(std::string_view caption = {});
  // Whether the dialog was closed by OK (from ACTIVATE on).
  bool accepted() const { return m_accepted; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  Button* activeCancel() const;

  std::function<void()> m_init;
  std::function<bool()> m_mayClose;
  std::function<void()> m_enterAction;
  int m_width;
  int m_height;
  bool m_open = false;
  bool m_initDone = false;
  bool m_accepted = false;
};

// The window that boxes and dialogs belong to: the active modal dialog, else the active window.
QWidget* activeOwner();

// The width a window needs for its whole title to show in the title bar (the title in the
// window's font, with room for the bar's icon and buttons). The titles often carry what the
// box is about, such as the employee a password dialog is for.
int titleWidth(const QWidget& window);

}  // namespace vemba::ui
