/*
 * Implements the modal dialog. Construction picks the owner window, ACTIVATE sizes the dialog and
 * runs exec() until done(), and END is the one closing path, gated by the may-close callback. OK,
 * Cancel, Esc and the window's close button (through reject) all end in END. OK sets m_accepted
 * before calling END and clears it again if END refuses. The init callback is deferred into the
 * event loop after the first show. FieldFocus's closing flag is cleared on opening and set on
 * closing, so fields skip their checks while the dialog goes away.
 */
#include "ui/Dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include "base/Cp874.h"
#include "errors/Trail.h"
#include "ui/Actions.h"
#include "ui/Button.h"
#include "ui/FieldFocus.h"
#include "ui/QtLook.h"
#include "ui/QtText.h"

namespace vemba::ui {

QWidget* activeOwner() {
  // An open modal dialog comes first, so boxes opened from inside a dialog stack on it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

int titleWidth(const QWidget& window) {
  // The title bar's font is the window manager's; a bold face of the window's font is a fair
  // measure. The icon and the close button take about as much again as three letters each.
  QFont font = window.font();
  font.setBold(true);
  const QFontMetrics m(font);
  return m.horizontalAdvance(window.windowTitle()) + 6 * m.averageCharWidth() + 96;
}

Dialog::Dialog(std::string_view title, int width, int height, QWidget* parent)
    : QDialog(parent ? parent : activeOwner()), Form(this), m_width(width), m_height(height) {
  setWindowTitle(toQString(title));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

Dialog& Dialog::colors(Rgb text, Rgb background) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, toQColor(text));
  p.setColor(QPalette::Window, toQColor(background));
  setPalette(p);
  setAutoFillBackground(true);
  return *this;
}

Dialog& Dialog::useFont(const print::FontStyle& font) {
  setFont(toQFont(font));
  return *this;
}

Dialog& Dialog::onInit(std::function<void()> init) {
  m_init = std::move(init);
  return *this;
}

Dialog& Dialog::mayClose(std::function<bool()> valid) {
  m_mayClose = std::move(valid);
  return *this;
}

Dialog& Dialog::onEnter(std::function<void()> action) {
  m_enterAction = std::move(action);
  return *this;
}

void Dialog::ACTIVATE(std::source_location where) {
  errors::TrailFrame trail(fromQString(windowTitle()).value_or(std::string()), where);
  // The minimum width only grows, so a layout already wider than the title keeps its width.
  setMinimumWidth(std::max(minimumWidth(), titleWidth(*this)));
  // A requested size below the controls' size hint is raised to it; with both 0, Qt's own sizing
  // applies.
  if (m_width > 0 || m_height > 0) {
    const QSize fit = sizeHint();
    resize(std::max(m_width, fit.width()), std::max(m_height, fit.height()));
  }
  FieldFocus::of(this).setClosing(false);
  m_open = true;
  // Reset on every opening, so a dialog activated again runs its init callback again and starts
  // unaccepted.
  m_initDone = false;
  m_accepted = false;
  exec();
  m_open = false;
}

bool Dialog::END() {
  if (!runCheck(m_mayClose)) return false;
  FieldFocus::of(this).setClosing(true);
  done(QDialog::Accepted);
  return true;
}

void Dialog::reject() { END(); }

DialogButtons Dialog::okCancel(AcceptAction accept) {
  newLine();
  stretch();
  Button& ok = acceptButton(std::move(accept)).asDefault();
  Button& cancel = cancelButton();
  stretch();
  newLine();
  return {ok, cancel};
}

Button& Dialog::acceptButton(AcceptAction accept, std::string_view caption) {
  const std::string shown = caption.empty() ? text::th("&ตกลง") : std::string(caption);
  Button& ok = button(shown, [this, accept = std::move(accept)] {
    if (accept && !accept()) return;
    m_accepted = true;
    // The may-close callback can refuse; the dialog then stays open and does not count as
    // accepted.
    if (!END()) m_accepted = false;
  });
  ok.sizeInDialogUnits(35, 12).setObjectName(QString::fromLatin1(kAcceptButton));
  return ok;
}

Button& Dialog::cancelButton(std::string_view caption) {
  const std::string shown = caption.empty() ? text::th("&ยกเลิก") : std::string(caption);
  Button& cancel = button(shown, [this] { END(); });
  cancel.asCancel().sizeInDialogUnits(35, 12).setObjectName(QString::fromLatin1(kCancelButton));
  return cancel;
}

Button* Dialog::activeCancel() const {
  for (auto* button : findChildren<Button*>()) {
    // The first match in findChildren order wins.
    if (button->isCancel() && button->isVisible() && button->isEnabled()) return button;
  }
  return nullptr;
}

void Dialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (Button* cancel = activeCancel()) {
      cancel->press();
    } else {
      END();
    }
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_enterAction) {
    runAction(m_enterAction);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Dialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Guards against later show events during the same activation, so init runs once per ACTIVATE.
  if (m_initDone) return;
  m_initDone = true;
  // After the dialog stands on the screen: the callback may open boxes or move the focus.
  QTimer::singleShot(0, this, [this] { runAction(m_init); });
}

}  // namespace vemba::ui
