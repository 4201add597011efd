#pragma once
// A multi-line text box bound to a text variable whose lines end in CR LF. The typed text goes
// to the variable when the focus leaves the box; characters CP874 cannot hold are refused.

#include <QPlainTextEdit>

#include "ui/Binding.h"
#include "ui/Control.h"
#include "print/FontStyle.h"

namespace vemba::ui {

class MultiLineEdit : public QPlainTextEdit, public Control {
  Q_OBJECT

 public:
  // REQUIRES: the binding holds a text.
  explicit MultiLineEdit(Binding binding, QWidget* parent = nullptr);
  MultiLineEdit& readOnly(bool on = true);
  MultiLineEdit& useFont(const print::FontStyle& font);
  void REFRESH() override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  Binding m_binding;
};

}  // namespace vemba::ui
