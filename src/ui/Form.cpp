/*
 * Lays a host widget out as a vertical stack of horizontal lines. Each added widget goes on the
 * current line, which is created lazily; newLine only drops the current line, so the next addition
 * opens a fresh one. Every placed widget is reparented to the host and remembered through a
 * guarded pointer for REFRESH. A label with an accelerator mark waits for the next focusable
 * widget that is not a button, and becomes its buddy.
 */
#include "ui/Form.h"

#include <QBoxLayout>

#include "ui/Bitmap.h"
#include "ui/BitmapButton.h"
#include "ui/BrowseGrid.h"
#include "ui/Button.h"
#include "ui/ButtonBar.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/MultiLineEdit.h"
#include "ui/ProgressMeter.h"
#include "ui/TabFolder.h"

namespace vemba::ui {

Form::Form(QWidget* host) : m_host(host), m_lines(new QVBoxLayout(host)) {
  m_lines->setSpacing(4);
  m_lines->setContentsMargins(8, 8, 8, 8);
}

Form& Form::newLine() {
  // No layout is created here, so calling newLine twice in a row adds no blank line; line()
  // creates one only when a widget or space needs it.
  m_line = nullptr;
  return *this;
}

QHBoxLayout* Form::line() {
  if (!m_line) {
    m_line = new QHBoxLayout;
    m_line->setSpacing(6);
    m_lines->addLayout(m_line);
  }
  return m_line;
}

Form& Form::space(int pixels) {
  line()->addSpacing(pixels);
  return *this;
}

Form& Form::stretch() {
  line()->addStretch(1);
  return *this;
}

void Form::addWidget(QWidget* widget, int stretchFactor) {
  widget->setParent(m_host);
  line()->addWidget(widget, stretchFactor);
  // A QPointer becomes null when its widget is destroyed, and REFRESH skips those entries.
  m_controls.emplace_back(widget);
  if (auto* label = dynamic_cast<Label*>(widget)) {
    // A new label replaces any label still waiting, and a label without '&' cancels the wait, so a
    // buddy can only be the widget placed right after its label.
    m_pendingBuddy = label->shown().find('&') != std::string::npos ? label : nullptr;
    return;
  }
  // Buttons and widgets that never take the focus do not become buddies, but they still end the
  // wait.
  if (m_pendingBuddy && widget->focusPolicy() != Qt::NoFocus && !dynamic_cast<QAbstractButton*>(widget)) {
    m_pendingBuddy->buddyOf(widget);
  }
  m_pendingBuddy = nullptr;
}

Label& Form::label(std::string_view text) {
  return place(new Label([t = std::string(text)] { return t; }));
}

Label& Form::label(std::function<std::string()> text) { return place(new Label(std::move(text))); }

EditField& Form::field(Binding binding, std::string_view mask) {
  return place(new EditField(std::move(binding), mask));
}

Button& Form::button(std::string_view caption, std::function<void()> action) {
  return place(new Button(caption, std::move(action)));
}

BitmapButton& Form::bitmapButton(const std::filesystem::path& file, std::string_view tooltip,
                                 std::function<void()> action) {
  return place(new BitmapButton(file, tooltip, std::move(action)));
}

Bitmap& Form::bitmap(const std::filesystem::path& file) { return place(new Bitmap(file)); }

CheckBox& Form::checkBox(std::string_view caption, ValueBinding<bool> binding) {
  return place(new CheckBox(caption, std::move(binding)));
}

ComboBox& Form::comboBox(std::vector<std::string> items, Binding binding) {
  return place(new ComboBox(std::move(items), std::move(binding)));
}

ListBox& Form::listBox(std::function<std::vector<std::string>()> items, ValueBinding<int> current) {
  return place(new ListBox(std::move(items), std::move(current)), 1);
}

MultiLineEdit& Form::multiLineEdit(Binding binding) { return place(new MultiLineEdit(std::move(binding)), 1); }

BrowseGrid& Form::grid(grid::RowSource& rows, std::vector<GridColumn> columns) {
  return place(new BrowseGrid(rows, std::move(columns)), 1);
}

TabFolder& Form::tabFolder() { return place(new TabFolder, 1); }

ProgressMeter& Form::progressMeter() { return place(new ProgressMeter, 1); }

ButtonBar& Form::buttonBar() { return place(new ButtonBar, 1); }

void Form::REFRESH() {
  for (const auto& widget : m_controls) {
    if (!widget) continue;
    // A field the user is typing into is not reloaded, so a refresh started elsewhere cannot
    // overwrite the typed text.
    if (auto* field = dynamic_cast<EditField*>(widget.data()); field && field->isUserEditing()) continue;
    if (auto* control = dynamic_cast<Control*>(widget.data())) control->REFRESH();
  }
}

}  // namespace vemba::ui
