#include "ui/LabelColumn.h"

#include <algorithm>

#include "ui/Form.h"
#include "ui/Label.h"

namespace vemba::ui {

LabelColumn::LabelColumn(Form& form, int minimumWidth) : m_form(form), m_width(minimumWidth) {}

Label& LabelColumn::line(std::string_view caption) {
  m_form.newLine();
  return add(caption);
}

Label& LabelColumn::beside(std::string_view caption) { return add(caption); }

Label& LabelColumn::add(std::string_view caption) {
  Label& label = m_form.label(caption);
  m_labels.push_back(&label);
  const int width = std::max(m_width, label.sizeHint().width());
  if (width > m_width) {
    m_width = width;
    for (Label* each : m_labels) each->setMinimumWidth(m_width);
  } else {
    label.setMinimumWidth(m_width);
  }
  return label;
}

}  // namespace vemba::ui
