#pragma once
// Lays controls out in lines, top to bottom, in the order they are added; a dialog and each page
// of a tab folder is a Form. The positions that screens are described with are hints: the order
// of fields and buttons is what holds. A label whose caption marks an accelerator ("&ตารางรหัส")
// hands the focus to the control placed after it.

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Binding.h"
#include "ui/core/Color.h"
#include "print/PrintJob.h"

class QBoxLayout;
class QHBoxLayout;

namespace vemba::grid {
class RowSource;
}

namespace vemba::ui {

class Bitmap;
class BitmapButton;
class BrowseGrid;
class Button;
class ButtonBar;
class CheckBox;
class ComboBox;
class EditField;
class Label;
class ListBox;
class MultiLineEdit;
class ProgressMeter;
class TabFolder;
struct GridColumn;

class Form {
 public:
  // Lays out inside `host`, which must not have a layout yet.
  explicit Form(QWidget* host);
  virtual ~Form() = default;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The controls added next go on a new line.
  Form& newLine();
  // Blank space on the current line, or stretch that pushes what follows to the right.
  Form& space(int pixels);
  Form& stretch();

  Label& label(std::string_view text);
  Label& label(std::function<std::string()> text);
  EditField& field(Binding binding, std::string_view mask = {});
  Button& button(std::string_view caption, std::function<void()> action);
  BitmapButton& bitmapButton(const std::filesystem::path& file, std::string_view tooltip,
                             std::function<void()> action);
  Bitmap& bitmap(const std::filesystem::path& file);
  CheckBox& checkBox(std::string_view caption, ValueBinding<bool> binding);
  ComboBox& comboBox(std::vector<std::string> items, Binding binding);
  ListBox& listBox(std::function<std::vector<std::string>()> items, ValueBinding<int> current);
  MultiLineEdit& multiLineEdit(Binding binding);
  BrowseGrid& grid(grid::RowSource& rows, std::vector<GridColumn> columns);
  TabFolder& tabFolder();
  ProgressMeter& progressMeter();
  ButtonBar& buttonBar();

  // Places any other widget on the current line; the form's host becomes its parent.
  template <typename W>
  W& place(W* widget, int stretchFactor = 0) {
    addWidget(widget, stretchFactor);
    return *widget;
  }

  // `REFRESH` of every control on the form: labels re-evaluate their text, fields reload their
  // variable (except a field the user is typing into), grids re-read their rows.
  void REFRESH();

  QWidget* host() const { return m_host; }

 private:
  void addWidget(QWidget* widget, int stretchFactor);
  QHBoxLayout* line();

  QWidget* m_host;
  QBoxLayout* m_lines;
  QHBoxLayout* m_line = nullptr;
  Label* m_pendingBuddy = nullptr;
  std::vector<QPointer<QWidget>> m_controls;
};

}  // namespace vemba::ui
