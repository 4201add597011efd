#pragma once
// A browse screen: a dialog around a browse grid with the buttons every grid screen has, each
// with its one caption and object name, in the order the screen places them:
//   - the grid itself, on a line of its own;
//   - "&บนสุด" / "&ล่างสุด" (topButton, bottomButton): the first and the last row;
//   - "&ค้นหา" (findButton) and its text (findText);
//   - "&ออก" (closeButton): closes the screen;
//   - for pick lists, a choose button (acceptButton): it, Enter and a double click close the
//     screen with the highlighted row chosen, and chosenRow() then says which.
// The screen adds its own buttons (add, edit, print …) between them on the dialog.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/Binding.h"
#include "ui/GridModel.h"

namespace vemba::grid {
class RowSource;
}

namespace vemba::ui {

class BrowseGrid;
class Button;
class Dialog;
class EditField;

class BrowseScreen {
 public:
  // Both must outlive this object.
  BrowseScreen(Dialog& dialog, grid::RowSource& rows) : m_dialog(dialog), m_rows(rows) {}

  // Places the grid on a line of its own (what is placed next starts the line below it).
  BrowseGrid& placeGrid(std::vector<GridColumn> columns, const char* gridName);
  // REQUIRES: placeGrid was called.
  BrowseGrid& grid() const { return *m_grid; }

  // First and last row: the grid's own moves unless the screen's controller moves the table.
  Button& topButton(std::function<void()> action = {}, std::string_view caption = {});
  Button& bottomButton(std::function<void()> action = {}, std::string_view caption = {});
  Button& findButton(std::function<void()> action);
  EditField& findText(Binding binding, std::string_view mask = {});
  Button& closeButton(std::string_view caption = {});
  // Makes the highlighted row the screen's answer (nothing when it stands past the last row)
  // and closes: the button, Enter on the grid and a double click. REQUIRES: placeGrid first.
  Button& chooseButton(std::string_view caption = {});
  std::optional<std::int64_t> chosenRow() const { return m_chosen; }

 private:
  Button& add(std::string_view caption, const char* name, std::function<void()> action);

  Dialog& m_dialog;
  grid::RowSource& m_rows;
  BrowseGrid* m_grid = nullptr;
  std::optional<std::int64_t> m_chosen;
};

}  // namespace vemba::ui
