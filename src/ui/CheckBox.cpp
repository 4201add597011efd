/*
 * Keeps a check box and a bool binding in step: toggling writes through set, and REFRESH reads
 * through get.
 */
#include "ui/CheckBox.h"

#include "ui/QtText.h"

namespace vemba::ui {

CheckBox::CheckBox(std::string_view caption, ValueBinding<bool> binding, QWidget* parent)
    : QCheckBox(toCaption(caption), parent), m_binding(std::move(binding)) {
  REFRESH();
  connect(this, &QCheckBox::toggled, this, [this](bool on) {
    if (m_binding.set) m_binding.set(on);
  });
}

void CheckBox::REFRESH() {
  if (!m_binding.get) return;
  // Blocking signals keeps the reload from calling set.
  const QSignalBlocker quiet(this);
  setChecked(m_binding.get());
}

}  // namespace vemba::ui
