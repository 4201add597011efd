#pragma once
// A browse grid as the grid routines and the code browser drive it: the table's current record
// is the grid's highlight, so moving the record and redrawing moves the highlight. The Qt view
// wraps a ui::BrowseGrid; tests give a stand-in that records what was asked.

namespace vemba::grid {

class GridView {
 public:
  virtual ~GridView() = default;

  // First or last row of the grid's rows, highlighted and shown.
  virtual void GOTOP() = 0;
  virtual void GOBOTTOM() = 0;
  // Reads the rows on screen again and highlights the table's current record.
  virtual void REFRESH() = 0;
  // Records were added or keys changed: the next REFRESH counts the rows again.
  virtual void rowsChanged() = 0;
  // How many rows the grid shows at once.
  virtual int NROWCOUNT() const = 0;
  // Scrolls so that the highlighted record shows on screen row `row` (1 = the top row).
  virtual void NROWPOS(int row) = 0;
  virtual void SETFOCUS() {}
};

}  // namespace vemba::grid
