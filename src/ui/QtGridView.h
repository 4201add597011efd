#pragma once
// A browse grid on screen as the grid routines drive it (grid/GridView.h): a BrowseGrid over
// grid::TableRows. The grid screens (code tables, balances) hand one to their controller for as
// long as their window is open.

#include "grid/GridView.h"
#include "grid/TableRows.h"
#include "ui/BrowseGrid.h"

namespace vemba::ui {

class QtGridView final : public grid::GridView {
 public:
  // Both must outlive this object; `rows` is the grid's row source.
  QtGridView(BrowseGrid& grid, grid::TableRows& rows) : m_grid(grid), m_rows(rows) {}

  void GOTOP() override { m_grid.GOTOP(); }
  void GOBOTTOM() override { m_grid.GOBOTTOM(); }
  void REFRESH() override { m_grid.REFRESH(); }
  void rowsChanged() override { m_rows.invalidate(); }
  int NROWCOUNT() const override { return m_grid.NROWCOUNT(); }
  void NROWPOS(int row) override { m_grid.NROWPOS(row); }
  void SETFOCUS() override { m_grid.setFocus(Qt::OtherFocusReason); }

 private:
  BrowseGrid& m_grid;
  grid::TableRows& m_rows;
};

}  // namespace vemba::ui
