#pragma once
// A browse grid on screen as the grid routines drive it (codes/GridView.h): a ui::BrowseGrid
// over grid::TableRows. Other grid screens (the balances, the record lists) use it too.

#include "codes/GridView.h"
#include "ui/BrowseGrid.h"
#include "grid/TableRows.h"

namespace vemba::codes {

class QtGridView final : public GridView {
 public:
  // Both must outlive this object; `rows` is the grid's row source.
  QtGridView(ui::BrowseGrid& grid, grid::TableRows& rows) : m_grid(grid), m_rows(rows) {}

  void GOTOP() override { m_grid.GOTOP(); }
  void GOBOTTOM() override { m_grid.GOBOTTOM(); }
  void REFRESH() override { m_grid.REFRESH(); }
  void rowsChanged() override { m_rows.invalidate(); }
  int NROWCOUNT() const override { return m_grid.NROWCOUNT(); }
  void NROWPOS(int row) override { m_grid.NROWPOS(row); }
  void SETFOCUS() override { m_grid.setFocus(Qt::OtherFocusReason); }

 private:
  ui::BrowseGrid& m_grid;
  grid::TableRows& m_rows;
};

}  // namespace vemba::codes
