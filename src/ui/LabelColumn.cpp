/*
 * Adds captions to a form and joins every caption this object makes to one shared column list, so
 * they all size to the widest of them.
 */
#include "ui/LabelColumn.h"

#include "ui/Form.h"

namespace vemba::ui {

LabelColumn::LabelColumn(Form& form, int minimumWidth) : m_form(form), m_minimumWidth(minimumWidth) {}

Label& LabelColumn::line(std::string_view caption) {
  m_form.newLine();
  return add(caption);
}

Label& LabelColumn::beside(std::string_view caption) { return add(caption); }

Label& LabelColumn::add(std::string_view caption) {
  Label& label = m_form.label(caption);
  if (m_minimumWidth > 0) label.setMinimumWidth(m_minimumWidth);
  label.joinColumn(m_labels);
  return label;
}

}  // namespace vemba::ui
