/*
 * Keeps a plain-text box in step with its binding. REFRESH loads the bound text, turning CR LF
 * into the editor's newline and clearing the modified flag. When focus leaves an edited box, the
 * text is written back with CR LF line ends once it converts to bytes. Key presses and pastes that
 * fail the storable check beep and are dropped before the editor sees them.
 */
#include "ui/MultiLineEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

#include "ui/QtLook.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

// True when every character can be stored, with Qt's line and paragraph separators let through
// too; an empty text passes.
bool storable(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return isCp874(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
  });
}

}  // namespace

MultiLineEdit::MultiLineEdit(Binding binding, QWidget* parent)
    : QPlainTextEdit(parent), m_binding(std::move(binding)) {
  REFRESH();
}

MultiLineEdit& MultiLineEdit::readOnly(bool on) {
  setReadOnly(on);
  return *this;
}

MultiLineEdit& MultiLineEdit::useFont(const print::FontStyle& font) {
  setFont(toQFont(font));
  return *this;
}

void MultiLineEdit::REFRESH() {
  if (!m_binding.get) return;
  const FieldValue value = m_binding.get();
  // A bound value that is not a string shows as an empty box.
  const auto* text = std::get_if<std::string>(&value);
  setPlainText(text ? toQString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
  // Clearing the flag after loading means a focus change without typing writes nothing back.
  document()->setModified(false);
}

void MultiLineEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (isReadOnly() || !document()->isModified() || !m_binding.set) return;
  QString typed = toPlainText();
  typed.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  // If any character fails to convert, nothing is written and the flag stays set, so the next
  // focus loss tries again.
  if (auto bytes = fromQString(typed)) {
    m_binding.set(FieldValue(*bytes));
    document()->setModified(false);
  }
}

void MultiLineEdit::keyPressEvent(QKeyEvent* event) {
  if (!event->text().isEmpty() && !storable(event->text())) {
    QApplication::beep();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void MultiLineEdit::insertFromMimeData(const QMimeData* source) {
  if (source->hasText() && !storable(source->text())) {
    QApplication::beep();
    return;
  }
  QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace vemba::ui
