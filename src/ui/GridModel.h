#pragma once
// The table model behind a browse grid: it asks the row source only for the rows the view
// paints and keeps the last few hundred of them, so a table of any size opens at once.

#include <QAbstractTableModel>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/core/Color.h"
#include "print/PrintJob.h"
#include "grid/RowSource.h"

namespace vemba::ui {

struct GridColumn {
  std::string heading;  // CP874
  int width = 0;        // pixels; 0 = wide enough for the heading
  print::Align align = print::Align::Left;
};

class GridModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  GridModel(grid::RowSource& source, std::vector<GridColumn> columns, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void setColors(const GridColors& colors) { m_colors = colors; }
  const GridColors& colors() const { return m_colors; }
  const std::vector<GridColumn>& columns() const { return m_columns; }

  // Counts the rows again and forgets the rows read, so the view shows the table as it is now.
  void reload();
  // Row n as read from the source (read now unless kept). REQUIRES: 0 <= n < rowCount().
  const grid::GridRow& row(int n) const;

 signals:
  // The source recorded a failure while the model read from it (emitted from painting: a
  // receiver that shows a box must be queued).
  void readFailed();

 private:
  void noteFailure() const;

  static constexpr std::size_t kKeep = 512;

  grid::RowSource& m_source;
  std::vector<GridColumn> m_columns;
  GridColors m_colors;
  int m_count = 0;
  mutable std::unordered_map<int, grid::GridRow> m_rows;
  mutable std::deque<int> m_readOrder;
};

}  // namespace vemba::ui
