/*
 * Lays out picture buttons in a horizontal row, each inserted just before a trailing stretch, so
 * the buttons stay packed to the left in the order added.
 */
#include "ui/ButtonBar.h"

#include <QHBoxLayout>

#include "ui/BitmapButton.h"

namespace vemba::ui {

ButtonBar::ButtonBar(QWidget* parent, int buttonSize)
    : QWidget(parent), m_layout(new QHBoxLayout(this)), m_size(buttonSize) {
  m_layout->setContentsMargins(2, 2, 2, 2);
  m_layout->setSpacing(1);
  m_layout->addStretch(1);
}

BitmapButton& ButtonBar::add(const std::filesystem::path& file, std::string_view tooltip,
                             std::string_view message, std::function<void()> action,
                             bool startsGroup) {
  auto* button = new BitmapButton(file, tooltip, std::move(action), this);
  button->sizePixels(m_size, m_size);
  button->message(message);
  // Counts the items before the stretch, earlier gaps included; with none yet, a group start adds
  // no gap.
  const int before = m_layout->count() - 1;  // the stretch stays last
  if (startsGroup && before > 0) m_layout->insertSpacing(before, 8);
  m_layout->insertWidget(m_layout->count() - 1, button);
  return *button;
}

}  // namespace vemba::ui
