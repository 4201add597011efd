/*
 * Builds the standard controls of a browse screen on its Dialog. The grid is placed between two
 * line breaks, and every button goes through `add`, which sizes it to 35 × 12 dialog units and
 * gives it the object name tests look for. The top and bottom buttons fall back to the grid's own
 * row moves when no action is passed. The close and choose buttons end the dialog; the choose
 * button first records the row position when it lies inside the row source. placeGrid must run
 * before chooseButton and before any default top or bottom action fires, since all of them go
 * through m_grid.
 */
#include "ui/BrowseScreen.h"

#include <QString>
#include <string>

#include "base/Cp874.h"
#include "grid/RowSource.h"
#include "ui/BrowseGrid.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"

namespace vemba::ui {

BrowseGrid& BrowseScreen::placeGrid(std::vector<GridColumn> columns, const char* gridName) {
  m_dialog.newLine();
  // m_grid points at the grid the dialog holds; the default top and bottom actions and
  // chooseButton dereference it, so they need this call first.
  m_grid = &named(m_dialog.grid(m_rows, std::move(columns)), gridName);
  m_dialog.newLine();
  return *m_grid;
}

Button& BrowseScreen::add(std::string_view caption, const char* name, std::function<void()> action) {
  Button& button = m_dialog.button(caption, std::move(action));
  button.sizeInDialogUnits(35, 12).setObjectName(QString::fromLatin1(name));
  return button;
}

Button& BrowseScreen::topButton(std::function<void()> action, std::string_view caption) {
  // The lambda reads m_grid when it is pressed, not when the button is built.
  if (!action) action = [this] { m_grid->GOTOP(); };
  return add(caption.empty() ? text::th("&บนสุด") : std::string(caption), "topButton", std::move(action));
}

Button& BrowseScreen::bottomButton(std::function<void()> action, std::string_view caption) {
  if (!action) action = [this] { m_grid->GOBOTTOM(); };
  return add(caption.empty() ? text::th("&ล่างสุด") : std::string(caption), "bottomButton",
             std::move(action));
}

Button& BrowseScreen::findButton(std::function<void()> action) {
  return add(text::th("&ค้นหา"), "findButton", std::move(action));
}

EditField& BrowseScreen::findText(Binding binding, std::string_view mask) {
  return named(m_dialog.field(std::move(binding), mask), "findText");
}

Button& BrowseScreen::closeButton(std::string_view caption) {
  return add(caption.empty() ? text::th("&ออก") : std::string(caption), "closeButton",
             [this] { m_dialog.END(); });
}

Button& BrowseScreen::chooseButton(std::string_view caption) {
  auto choose = [this] {
    const std::int64_t at = m_rows.position();
    // A negative position or one past the last row leaves m_chosen as it was, so chosenRow() stays
    // empty on a first pick while the dialog still closes.
    if (at >= 0 && at < m_rows.rowCount()) m_chosen = at;
    m_dialog.END();
  };
  // The grid's action and the button run the same lambda, so both choose alike.
  m_grid->onAction(choose);
  return add(caption.empty() ? text::th("&ตกลง") : std::string(caption), kAcceptButton, choose);
}

}  // namespace vemba::ui
