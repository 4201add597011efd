/*
 * Shows a fixed list of texts in a combo box; a user's choice writes that line's text into the
 * binding, and REFRESH selects the line matching the bound value.
 */
#include "ui/ComboBox.h"

#include "base/Cp874.h"
#include "ui/QtText.h"

namespace vemba::ui {

ComboBox::ComboBox(std::vector<std::string> items, Binding binding, QWidget* parent)
    : QComboBox(parent), m_items(std::move(items)), m_binding(std::move(binding)) {
  setEditable(false);
  for (const auto& item : m_items) addItem(toQString(item));
  REFRESH();
  connect(this, &QComboBox::activated, this, [this](int index) {
    // The index is bounds-checked against m_items before the text is written.
    if (index >= 0 && static_cast<std::size_t>(index) < m_items.size() && m_binding.set) {
      m_binding.set(FieldValue(m_items[static_cast<std::size_t>(index)]));
    }
  });
}

ComboBox& ComboBox::tooltip(std::string_view text) {
  setToolTip(toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  return *this;
}

void ComboBox::REFRESH() {
  if (!m_binding.get) return;
  const FieldValue value = m_binding.get();
  const auto* current = std::get_if<std::string>(&value);
  int index = -1;
  for (std::size_t i = 0; current && i < m_items.size(); ++i) {
    // Blanks are trimmed on both sides, so a padded value "AB  " matches item "AB". With
    // duplicates the last match wins; no match, or a value that is not text, leaves -1 and no line
    // shown.
    if (text::trim(m_items[i]) == text::trim(*current)) index = static_cast<int>(i);
  }
  const QSignalBlocker quiet(this);
  setCurrentIndex(index);
}

}  // namespace vemba::ui
