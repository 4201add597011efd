#pragma once
// A push button: a caption in which "&" marks the accelerator ("&ตกลง", "เ&พิ่ม"), an action,
// and two flags. The default button is pressed by Enter where the focus does not use Enter
// itself. A button that acts without the check leaves the field that holds the focus without
// running the field's check; the cancel button also does so and is what the Esc key presses.
// Any other button first leaves that field with its check, and does nothing when it refuses.
// Sizes are in dialog units (a quarter of the average character width across, an eighth of
// the character height down); most buttons are 30 × 12 or 35 × 12.

#include <QPushButton>
#include <functional>
#include <string_view>

namespace vemba::ui {

class Button : public QPushButton {
  Q_OBJECT

 public:
  Button(std::string_view caption, std::function<void()> action, QWidget* parent = nullptr);

  Button& asDefault(bool on = true);
  Button& actsWithoutCheck(bool on);
  Button& asCancel();
  Button& tooltip(std::string_view text);
  Button& sizeInDialogUnits(int width, int height);

  bool actsWithoutCheck() const { return m_withoutCheck; }
  bool isCancel() const { return m_cancel; }

  void ENABLE() { setEnabled(true); }
  void DISABLE() { setEnabled(false); }
  void SETFOCUS() { setFocus(Qt::OtherFocusReason); }

  // What a click does: leave the focused field (with or without its check), then act.
  void press();

 private:
  std::function<void()> m_action;
  bool m_withoutCheck = false;
  bool m_cancel = false;
};

}  // namespace vemba::ui
