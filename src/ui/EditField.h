#pragma once
// An edit field bound to one variable (a text, a number or a date) through its getter and
// setter, shown and typed through a picture mask:
// - texts: "@!" forces letters to upper case, "@S30" shows 30 characters and scrolls; a template
//   gives one position per character: "9" a digit, "!" any character in upper case, "X" any,
//   "A" a letter, "N" a letter or digit, anything else a fixed character that is part of the
//   value ("99:99:99", "99999,!,9,9,999,999,999"). Without a template a text keeps the length
//   of its variable and is stored padded with blanks to it.
// - numbers: "999,999.99": as many integer digits and decimals as the template has; shown with
//   its separators, edited without them; typing replaces the number.
// - dates: "99/99/9999" (whatever the mask), day/month/year; a text that is not a date keeps the
//   focus.
// Functions the field does not know ("@9") impose nothing. Typed characters that CP874 cannot
// hold are refused.
//
// When the focus leaves the field (Tab, Enter, the arrows up and down, a click elsewhere) the typed value
// goes to the variable and the check runs; when it refuses, the focus stays. Buttons that act
// without the check, and focus that goes to another window (a message box), do not run it.
// A field whose may-edit callback answers false, or that is read-only, is shown but skipped.

#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

#include "ui/Binding.h"
#include "ui/Control.h"
#include "ui/core/EditMask.h"
#include "print/FontStyle.h"

namespace vemba::ui {

class EditField : public QLineEdit, public Control {
  Q_OBJECT

 public:
  EditField(Binding binding, std::string_view mask, QWidget* parent = nullptr);

  // The check run when the focus leaves the field (`VALID`): false keeps the focus.
  EditField& check(std::function<bool()> valid);
  // Whether the field may be edited now (`WHEN`); asked on REFRESH and when the focus arrives.
  EditField& mayEdit(std::function<bool()> when);
  // Shown with its normal colours, never focused.
  EditField& readOnly(bool on = true);
  // Typed characters are hidden.
  EditField& password(bool on = true);
  EditField& tooltip(std::string_view text);
  EditField& useFont(const print::FontStyle& font);
  EditField& colors(Rgb text, Rgb background);
  // The width in characters the field shows (otherwise from the mask or the variable).
  EditField& widthChars(int characters);

  void REFRESH() override;
  void ENABLE() { setEnabled(true); }
  void DISABLE() { setEnabled(false); }
  void SETFOCUS() { setFocus(Qt::OtherFocusReason); }

  // Leaving the field as a button does: the typed value goes to the variable and the check
  // runs. False when the text is not a value of the field (a date that does not exist) or the
  // check refuses; the focus is not moved.
  bool leave();
  // The typed value to the variable, without the check; false when it is not a value.
  bool assign();

  // The text the field shows (CP874), blanks of empty template positions included.
  std::string displayed() const;
  bool isUserEditing() const { return hasFocus() && m_typed; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  enum class Kind { Text, Number, Date };
  class Validator;

  void configureFor(const FieldValue& value);
  void showValue(const FieldValue& value, bool editing);
  void applyWidth();
  // Where typing starts when the field gets the focus: a fixed-mask field at its first
  // position (typing overwrites), any other with its text selected (typing replaces it).
  void beginEditing();
  bool editable() const;
  bool typedTextIsStorable(const QString& text) const;

  Binding m_binding;
  EditMask m_mask;
  std::function<bool()> m_check;
  std::function<bool()> m_mayEdit;
  Kind m_kind = Kind::Text;
  bool m_configured = false;
  bool m_usesInputMask = false;
  bool m_readOnly = false;
  bool m_editing = false;   // the edit form of a number is shown
  bool m_passing = false;   // the focus is passing on from a field that may not be edited
  bool m_checking = false;
  bool m_windowLeft = false;  // the focus went to another window; coming back keeps the cursor
  bool m_typed = false;     // the user has typed since the value was last shown
  std::size_t m_width = 0;  // the variable's length for texts
  int m_widthChars = 0;
};

}  // namespace vemba::ui
