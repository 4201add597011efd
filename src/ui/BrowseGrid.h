#pragma once
// A browse grid over one open table in its current order (through a grid::RowSource): one line per
// record, the columns' cells from the source, light grey behind the rows, headings white on red,
// the highlighted row on green, and the rows that carry the deletion mark in red. It reads only
// the rows on screen. The highlight is the table's current record: moving it moves the record
// (and runs the change callback); after the program moves the record, REFRESH moves the
// highlight to it. Enter and a double click run the action on the highlighted row.
// When the source cannot read its rows, the grid says so once, in Thai, after the painting
// or refresh that met the failure, and shows what it could read.

#include <QTableView>
#include <functional>
#include <string_view>
#include <vector>

#include "base/Messages.h"
#include "ui/Control.h"
#include "ui/GridModel.h"
#include "print/FontStyle.h"

namespace vemba::ui {

class BrowseGrid : public QTableView, public Control {
  Q_OBJECT

 public:
  BrowseGrid(grid::RowSource& source, std::vector<GridColumn> columns, QWidget* parent = nullptr);

  BrowseGrid& colors(const GridColors& colors);
  BrowseGrid& gridLines(bool on);
  BrowseGrid& useFont(const print::FontStyle& font);
  BrowseGrid& hint(std::string_view text);
  BrowseGrid& onChange(std::function<void()> change);
  BrowseGrid& onAction(std::function<void()> action);
  // Where the grid says that its rows could not be read (message boxes when not given).
  BrowseGrid& reportTo(Messages& messages);

  // First or last row in the current order, highlighted and shown.
  void GOTOP();
  void GOBOTTOM();
  // Reads the table again (its row count and the rows on screen) and highlights its current
  // record.
  void REFRESH() override;
  // The number of rows the grid shows at once.
  int NROWCOUNT() const;
  // The screen row of the highlight, 1 = the top row; 0 when nothing is highlighted.
  int NROWPOS() const;
  // Scrolls so that the highlighted record shows on screen row `row` (as far as the table
  // allows: near its top the record keeps its true place).
  void NROWPOS(int row);

  // The action on the highlighted row (what Enter and a double click do).
  void act();

  grid::RowSource& source() { return m_source; }
  GridModel& gridModel() { return *m_model; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void applyColors();
  void applyRowHeight();
  void highlightSourceRow();
  void showFailure();

  grid::RowSource& m_source;
  GridModel* m_model;
  GridColors m_colors;
  std::function<void()> m_onChange;
  std::function<void()> m_onAction;
  Messages* m_messages = nullptr;
  bool m_syncing = false;
  bool m_failureShown = false;
};

}  // namespace vemba::ui
