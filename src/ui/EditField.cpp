/*
 * Implements a line edit bound to a text, number or date value, its kind taken from the bound
 * value's type each time REFRESH runs. configureFor uses a Qt input mask for dates and for
 * templates with fixed positions; otherwise it sets a maximum length and lets the Validator
 * enforce CP874, upper case and letter positions. Typed text reaches the binding only in assign,
 * called by leave before the field's check; a failed conversion or check makes FieldFocus restore
 * the focus here.
 */
#include "ui/EditField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QValidator>
#include <algorithm>

#include "errors/Trail.h"
#include "base/Cp874.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/FieldFocus.h"
#include "ui/QtLook.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

bool isLetterTemplate(char c) { return c == '!' || c == 'X' || c == 'A' || c == 'N' || c == 'L' || c == 'Y'; }

// Whether the template needs fixed positions (digits or fixed characters): Qt's input mask then
// edits it in place, as the template's positions demand.
bool needsPositions(std::string_view layout) {
  // Example: "XXXX" needs no positions, while "99/99" does, because '9' and '/' are not letter
  // templates.
  return std::any_of(layout.begin(), layout.end(), [](char c) { return !isLetterTemplate(c); });
}

// The template in Qt's input-mask language; blanks fill the empty positions.
QString inputMaskOf(std::string_view layout) {
  // A literal that is also a Qt mask symbol gets a backslash, so a '>' in the template stays a
  // literal '>'.
  static const QString reserved = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\;");
  QString mask;
  for (char c : layout) {
    switch (c) {
      case '9': mask += QLatin1Char('0'); break;
      case '#': mask += QLatin1Char('#'); break;
      // Upper case from here on, one optional character, then case conversion switched off again.
      case '!': mask += QStringLiteral(">x!"); break;
      case 'A': mask += QLatin1Char('a'); break;
      case 'N': mask += QLatin1Char('n'); break;
      case 'X':
      case 'L':
      case 'Y': mask += QLatin1Char('x'); break;
      default: {
        const QString ch = toQString(std::string_view(&c, 1));
        if (reserved.contains(ch)) mask += QLatin1Char('\\');
        mask += ch;
      }
    }
  }
  // "; " makes Qt show unfilled positions as spaces; "99" becomes "00; ".
  return mask + QStringLiteral("; ");
}

bool isAsciiLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }

// Window switches, popups and the menu bar take the focus without the user leaving the field, so
// these reasons skip the check.
bool leavesField(Qt::FocusReason reason) {
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
         reason != Qt::MenuBarFocusReason;
}

}  // namespace

// Refuses what CP874 cannot hold, forces upper case where the mask says, and keeps numbers to
// the digits of their template.
class EditField::Validator final : public QValidator {
 public:
  explicit Validator(EditField& field) : QValidator(&field), m_field(field) {}

  State validate(QString& input, int& /*pos*/) const override {
    for (QChar c : input) {
      // One character outside CP874 rejects the whole input, pasted or typed.
      if (!isCp874(c)) return Invalid;
    }
    const EditMask& mask = m_field.m_mask;
    switch (m_field.m_kind) {
      case Kind::Number: {
        const auto state = numberEntryState(fromQString(input).value_or(std::string()), mask);
        return state == EntryState::Invalid ? Invalid : state == EntryState::Intermediate ? Intermediate : Acceptable;
      }
      case Kind::Date:
        // Dates are held to their "00/00/0000" input mask here and converted by Date::parseDmy in
        // assign.
        return Acceptable;
      case Kind::Text:
        break;
    }
    if (m_field.m_usesInputMask) return Acceptable;
    for (qsizetype i = 0; i < input.size(); ++i) {
      // Positions beyond the template act as 'X'.
      const char t = static_cast<std::size_t>(i) < mask.layout.size() ? mask.layout[static_cast<std::size_t>(i)] : 'X';
      // The input is changed in place, as QValidator allows; only ASCII a to z are raised.
      if ((mask.upper || t == '!') && isAsciiLower(input[i])) input[i] = input[i].toUpper();
      // A space passes 'A' and 'N' positions, so padding stays valid.
      if (t == 'A' && !input[i].isLetter() && input[i] != QLatin1Char(' ')) return Invalid;
      if (t == 'N' && !input[i].isLetterOrNumber() && input[i] != QLatin1Char(' ')) return Invalid;
    }
    return Acceptable;
  }

 private:
  EditField& m_field;
};

EditField::EditField(Binding binding, std::string_view mask, QWidget* parent)
    : QLineEdit(parent), m_binding(std::move(binding)), m_mask(EditMask::parse(mask)) {
  setValidator(new Validator(*this));
  setFocusPolicy(Qt::StrongFocus);
  // textEdited comes only from user edits, not from setText, so m_typed marks that assign has
  // something to write.
  connect(this, &QLineEdit::textEdited, this, [this] { m_typed = true; });
  REFRESH();
}

EditField& EditField::check(std::function<bool()> valid) {
  m_check = std::move(valid);
  return *this;
}

EditField& EditField::mayEdit(std::function<bool()> when) {
  m_mayEdit = std::move(when);
  REFRESH();
  return *this;
}

EditField& EditField::readOnly(bool on) {
  m_readOnly = on;
  REFRESH();
  return *this;
}

EditField& EditField::password(bool on) {
  setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
  return *this;
}

EditField& EditField::tooltip(std::string_view text) {
  setToolTip(toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  return *this;
}

EditField& EditField::useFont(const print::FontStyle& style) {
  setFont(toQFont(style));
  applyWidth();
  return *this;
}

EditField& EditField::colors(Rgb text, Rgb background) {
  QPalette p = palette();
  p.setColor(QPalette::Text, toQColor(text));
  p.setColor(QPalette::Base, toQColor(background));
  setPalette(p);
  return *this;
}

EditField& EditField::widthChars(int characters) {
  m_widthChars = characters;
  applyWidth();
  return *this;
}

void EditField::REFRESH() {
  const FieldValue value = m_binding.get ? m_binding.get() : FieldValue(std::string());
  configureFor(value);
  const bool canEdit = editable();
  QLineEdit::setReadOnly(!canEdit);
  setFocusPolicy(canEdit ? Qt::StrongFocus : Qt::NoFocus);
  // A number being edited keeps its edit text through a refresh; otherwise the display text shows.
  showValue(value, m_kind == Kind::Number && hasFocus() && canEdit);
}

void EditField::configureFor(const FieldValue& value) {
  const Kind kind = std::holds_alternative<double>(value) ? Kind::Number
                    : std::holds_alternative<Date>(value) ? Kind::Date
                                                         : Kind::Text;
  // The mask and alignment are set only on the first call or when the bound value changes type.
  const bool newKind = !m_configured || kind != m_kind;
  // A text's width is its current byte length, padding included: "AB  " gives 4.
  const std::size_t width = kind == Kind::Text ? std::get<std::string>(value).size() : 0;
  const bool newWidth = width != m_width;
  m_width = width;
  m_configured = true;
  m_kind = kind;
  if (newKind) {
    m_usesInputMask = kind == Kind::Date || (kind == Kind::Text && needsPositions(m_mask.layout));
    setInputMask(kind == Kind::Date ? QStringLiteral("00/00/0000; ")
                 : m_usesInputMask  ? inputMaskOf(m_mask.layout)
                                    : QString());
    setAlignment((kind == Kind::Number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  if (!m_usesInputMask) {
    // A text keeps its template's or its variable's length; numbers are kept by the validator.
    const std::size_t limit = kind == Kind::Text && !m_mask.layout.empty() ? m_mask.layout.size()
                              : kind == Kind::Text && m_width > 0       ? m_width
                                                                        : 32767;
    setMaxLength(static_cast<int>(limit));
  }
  if (newKind || newWidth) applyWidth();
}

void EditField::showValue(const FieldValue& value, bool editing) {
  QString shown;
  switch (m_kind) {
    case Kind::Text: {
      std::string s = std::get<std::string>(value);
      if (!m_usesInputMask) {
        s = text::trimRight(s);  // typing continues after the text, not after its padding
        for (std::size_t i = 0; i < s.size(); ++i) {
          const bool upper = m_mask.upper || (i < m_mask.layout.size() && m_mask.layout[i] == '!');
          if (upper && s[i] >= 'a' && s[i] <= 'z') s[i] = static_cast<char>(s[i] - 'a' + 'A');
        }
      }
      shown = toQString(s);
      break;
    }
    case Kind::Number: {
      const double n = std::get<double>(value);
      shown = toQString(editing ? numberEditText(n, m_mask) : numberDisplayText(n, m_mask));
      break;
    }
    case Kind::Date:
      shown = toQString(std::get<Date>(value).toDmy());
      break;
  }
  m_editing = editing;
  setText(shown);
  // m_typed is cleared so that a reloaded value is not written back as if typed.
  m_typed = false;
  if (editing) selectAll();
}

void EditField::applyWidth() {
  int chars = m_widthChars;
  // Priority: explicit widthChars, then the mask's scroll, then the template length, then a
  // default by kind.
  if (chars <= 0) chars = m_mask.scroll;
  if (chars <= 0 && !m_mask.layout.empty()) chars = static_cast<int>(m_mask.layout.size());
  if (chars <= 0) {
    switch (m_kind) {
      // A 60-byte text clamps to 40 characters, a 2-byte text widens to 4.
      case Kind::Text: chars = std::clamp(static_cast<int>(m_width), 4, 40); break;
      case Kind::Number: chars = 12; break;
      case Kind::Date: chars = 10; break;
    }
  }
  const QFontMetrics m(QLineEdit::font());
  const int each = std::max(m.averageCharWidth(), m.horizontalAdvance(QLatin1Char('0')));
  // One spare character plus 12 pixels: 8-pixel characters and chars 10 give 8 × 11 + 12 = 100.
  setFixedWidth(each * (chars + 1) + 12);
}

bool EditField::editable() const { return !m_readOnly && runCheck(m_mayEdit); }

bool EditField::assign() {
  // Nothing typed since the last showValue: the variable stays untouched and the leave succeeds.
  if (!m_typed) return true;
  // displayText() keeps the mask's literals and blank positions; in password mode it would show
  // echo characters, so text() is read instead.
  const QString typed = m_usesInputMask && echoMode() == QLineEdit::Normal ? displayText() : text();
  const auto bytes = fromQString(typed);
  if (!bytes) return false;
  switch (m_kind) {
    case Kind::Text: {
      std::string v = *bytes;
      // Shorter text is padded to the variable's width: "AB" into a 4-byte value stores "AB  ".
      if (v.size() < m_width) v = text::padRight(v, m_width);
      if (m_binding.set) m_binding.set(v);
      break;
    }
    case Kind::Number: {
      const auto n = parseNumber(*bytes);
      // An unparsable number or date fails and leaves m_typed set, so the next leave tries again.
      if (!n) return false;
      if (m_binding.set) m_binding.set(*n);
      break;
    }
    case Kind::Date: {
      const auto d = Date::parseDmy(*bytes);
      if (!d) return false;
      if (m_binding.set) m_binding.set(*d);
      break;
    }
  }
  m_typed = false;
  return true;
}

bool EditField::leave() {
  // Guards against re-entry: a check that opens a box or moves the focus raises focus events that
  // must not check again.
  if (m_checking) return true;
  if (!assign()) {
    QApplication::beep();
    return false;
  }
  m_checking = true;
  errors::TrailFrame trail("check of field " + objectName().toStdString());
  const bool ok = runCheck(m_check);
  m_checking = false;
  // The value is reloaded, since the check may have changed it; a refused number stays in its edit
  // text.
  if (m_binding.get) showValue(m_binding.get(), !ok && m_kind == Kind::Number);
  return ok;
}

std::string EditField::displayed() const { return fromQString(displayText()).value_or(std::string()); }

void EditField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  // m_windowLeft is set in focusOutEvent when the window lost activation; regaining it keeps the
  // cursor where it was.
  const bool backToWindow = reason == Qt::ActiveWindowFocusReason && m_windowLeft;
  m_windowLeft = false;
  // Editing starts at the first position (beginEditing), whatever moved the focus here (the
  // program, the dialog opening, Tab, a refused check): in a fixed-mask field the cursor after
  // the text would refuse every key. A click places the cursor itself, and coming back from
  // another window or a menu keeps it where it was.
  const bool startEditing =
      !backToWindow && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
      reason != Qt::MenuBarFocusReason;
  // When the focus returns without leaving another field, or FieldFocus puts it back after a
  // refusal, editing only restarts, and the pass-on below is skipped.
  if (!leavesField(reason) || FieldFocus::of(this).restoring()) {
    if (m_kind == Kind::Number && !m_editing && leavesField(reason)) showValue(m_binding.get(), true);
    if (startEditing && editable()) beginEditing();
    return;
  }
  if (!editable()) {
    // Shown but not edited: the focus passes on in the direction it came.
    QLineEdit::setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    m_passing = true;
    if (reason == Qt::BacktabFocusReason) {
      focusPreviousChild();
    } else {
      focusNextChild();
    }
    m_passing = false;
    return;
  }
  if (m_kind == Kind::Number && m_binding.get) showValue(m_binding.get(), true);
  if (startEditing) beginEditing();
}

void EditField::beginEditing() {
  if (m_usesInputMask) {
    // Typing overwrites position by position from the first.
    deselect();
    setCursorPosition(0);
  } else {
    selectAll();
  }
}

void EditField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason) m_windowLeft = true;
  if (m_passing || m_checking || !leavesField(event->reason())) return;
  FieldFocus& rules = FieldFocus::of(this);
  // No check while the dialog closes, while the window is hidden, when FieldFocus reports a button
  // leaving this field, or during a restore.
  if (rules.closing() || !window()->isVisible() || rules.isLeftByButton(this) || rules.restoring()) return;
  const auto* next = dynamic_cast<const Button*>(QApplication::focusWidget());
  // Focus moving to a button that acts without the check: the typed value is still stored, but no
  // check runs and a failed conversion is ignored.
  if (next && next->actsWithoutCheck()) {
    assign();
    if (m_binding.get) showValue(m_binding.get(), false);
    return;
  }
  // A refused conversion or check sends the focus back to this field.
  if (!leave()) rules.restore(this);
}

bool EditField::typedTextIsStorable(const QString& text) const {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return isCp874(c); });
}

void EditField::keyPressEvent(QKeyEvent* event) {
  // Keypad Enter carries KeypadModifier; masking it off lets both Enter keys match.
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (const auto* dialog = dynamic_cast<const Dialog*>(window()); dialog && dialog->enterAction()) {
          // The screen binds Enter to its grid's row: leave the field, then act.
          if (leave()) runAction(dialog->enterAction());
          event->accept();
          return;
        }
        // Without an Enter action, Enter and Down move on like Tab, and Up moves back.
        focusNextChild();
        event->accept();
        return;
      case Qt::Key_Down:
        focusNextChild();
        event->accept();
        return;
      case Qt::Key_Up:
        focusPreviousChild();
        event->accept();
        return;
      default:
        break;
    }
  }
  // Keys whose text falls outside CP874 are swallowed with a beep; keys with empty text, such as
  // arrows, pass through.
  if (!event->text().isEmpty() && !typedTextIsStorable(event->text())) {
    QApplication::beep();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void EditField::inputMethodEvent(QInputMethodEvent* event) {
  // Input-method commits get the same CP874 test.
  if (!typedTextIsStorable(event->commitString())) {
    QApplication::beep();
    event->accept();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

}  // namespace vemba::ui
