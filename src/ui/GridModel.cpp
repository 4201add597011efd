/*
 * Serves a row source to a Qt table view. Rows are read only when asked for and cached, at most
 * kKeep of them, with the oldest read evicted first. The row count is taken at construction and on
 * reload, so rows added to the source stay hidden until reload. Failures the source records are
 * reported through readFailed after each row read and after each recount.
 */
#include "ui/GridModel.h"

#include <limits>

#include "ui/QtLook.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

int countOf(grid::RowSource& source) {
  const std::int64_t n = source.rowCount();
  // Clamped because Qt models count rows in int; a source with more rows shows only the first
  // INT_MAX of them.
  return n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(n);
}

Qt::Alignment alignmentOf(print::Align align) {
  switch (align) {
    case print::Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case print::Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case print::Align::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

GridModel::GridModel(grid::RowSource& source, std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_source(source), m_columns(std::move(columns)), m_count(countOf(source)) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

const grid::GridRow& GridModel::row(int n) const {
  if (auto it = m_rows.find(n); it != m_rows.end()) return it->second;
  // Eviction follows the order of first read, not of last use: a row that is asked for often still
  // leaves once 512 other rows have been read after it.
  if (m_rows.size() >= kKeep) {
    m_rows.erase(m_readOrder.front());
    m_readOrder.pop_front();
  }
  m_readOrder.push_back(n);
  const grid::GridRow& read = m_rows.emplace(n, m_source.readRow(n)).first->second;
  noteFailure();
  return read;
}

void GridModel::noteFailure() const {
  if (m_source.failed()) emit const_cast<GridModel*>(this)->readFailed();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  // Rows at or past m_count are refused even if the source has grown, which keeps data in step
  // with rowCount.
  if (!index.isValid() || index.row() >= m_count) return {};
  switch (role) {
    case Qt::DisplayRole: {
      const grid::GridRow& r = row(index.row());
      const auto c = static_cast<std::size_t>(index.column());
      // A row with fewer cells than columns shows the missing cells blank.
      return c < r.cells.size() ? toQString(r.cells[c]) : QString();
    }
    case Qt::ForegroundRole:
      return toQColor(row(index.row()).deleted ? m_colors.deletedText : m_colors.text);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignmentOf(m_columns[static_cast<std::size_t>(index.column())].align));
    default:
      return {};
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const GridColumn& column = m_columns[static_cast<std::size_t>(section)];
  switch (role) {
    case Qt::DisplayRole: return toQString(column.heading);
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(column.align));
    default: return {};
  }
}

void GridModel::reload() {
  m_rows.clear();
  m_readOrder.clear();
  const int count = countOf(m_source);
  noteFailure();
  // A changed count needs a full reset so views drop rows that no longer exist; an equal count
  // only repaints every cell, because the cache was just cleared.
  if (count != m_count) {
    beginResetModel();
    m_count = count;
    endResetModel();
  } else if (m_count > 0) {
    emit dataChanged(index(0, 0), index(m_count - 1, columnCount() - 1));
  }
}

}  // namespace vemba::ui
