/*
 * Shows a label whose text is recomputed from its callback on each REFRESH. Labels that share one
 * column are kept equally wide by taking the widest plain QLabel size hint among them.
 */
#include "ui/Label.h"

#include <algorithm>

#include "ui/Actions.h"
#include "ui/QtLook.h"
#include "ui/QtText.h"

namespace vemba::ui {

Label::Label(std::function<std::string()> text, QWidget* parent)
    : QLabel(parent), m_text(std::move(text)) {
  setTextFormat(Qt::PlainText);
  REFRESH();
}

Label& Label::colors(Rgb text, Rgb background) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, toQColor(text));
  p.setColor(QPalette::Window, toQColor(background));
  setPalette(p);
  setAutoFillBackground(true);
  return *this;
}

Label& Label::textColor(Rgb text) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, toQColor(text));
  setPalette(p);
  return *this;
}

Label& Label::useFont(const print::FontStyle& font) {
  setFont(toQFont(font));
  return *this;
}

Label& Label::centered() {
  setAlignment(Qt::AlignCenter);
  return *this;
}

Label& Label::transparent() {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);
  return *this;
}

Label& Label::buddyOf(QWidget* control) {
  setBuddy(control);
  // Redrawn because the accelerator mark is shown as an accelerator only once a buddy is set.
  REFRESH();
  return *this;
}

void Label::REFRESH() {
  if (m_text) {
    // m_shown keeps the raw text with its '&' marks, which Form reads to decide whether to give
    // the label a buddy.
    runAction([this] { m_shown = m_text(); });
  }
  const QString text = toQString(m_shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Without a buddy the accelerator mark would show as it is written.
  setText(buddy() ? text : withoutAccelerator(text));
}

void Label::joinColumn(std::shared_ptr<Column> column) {
  m_column = std::move(column);
  m_column->emplace_back(this);
  for (const auto& label : *m_column) {
    if (label) label->updateGeometry();
  }
}

QSize Label::sizeHint() const {
  QSize size = QLabel::sizeHint();
  if (!m_column) return size;
  for (const auto& label : *m_column) {
    // Asks the others for QLabel::sizeHint rather than this override, so the labels do not query
    // each other in a loop; destroyed entries are skipped.
    if (label && label != this) size.setWidth(std::max(size.width(), label->QLabel::sizeHint().width()));
  }
  return size;
}

QSize Label::minimumSizeHint() const {
  QSize size = QLabel::minimumSizeHint();
  // Raising the minimum to the column's width stops a squeezed layout from narrowing one caption
  // below the others.
  if (m_column) size.setWidth(std::max(size.width(), sizeHint().width()));
  return size;
}

}  // namespace vemba::ui
