#pragma once
// A grid without a screen: it moves the rows' table for first and last row and remembers what
// it was asked to show. The code browser uses one until its view gives it the real grid, and
// tests use it to see the highlight's screen row after an append.

#include "grid/GridView.h"
#include "grid/TableRows.h"

namespace vemba::grid {

class HeadlessGrid final : public GridView {
 public:
  // `rows` must outlive the grid; `rowCount` is how many rows it pretends to show.
  explicit HeadlessGrid(grid::TableRows& rows, int rowCount = 15)
      : m_rows(rows), m_rowCount(rowCount) {}

  void GOTOP() override { m_rows.top(); }
  void GOBOTTOM() override { m_rows.bottom(); }
  void REFRESH() override { ++m_refreshes; }
  void rowsChanged() override { m_rows.invalidate(); }
  int NROWCOUNT() const override { return m_rowCount; }
  void NROWPOS(int row) override { m_screenRow = row; }

  // The screen row last asked for by NROWPOS (0: never), and how often the grid was redrawn.
  int screenRow() const { return m_screenRow; }
  int refreshes() const { return m_refreshes; }

 private:
  grid::TableRows& m_rows;
  int m_rowCount;
  int m_screenRow = 0;
  int m_refreshes = 0;
};

}  // namespace vemba::grid
