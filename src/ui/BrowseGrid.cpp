/*
 * Shows a RowSource as a single-selection table over GridModel and keeps the view's current row
 * and the source's current record in step. Moves by the user go to the source through
 * currentChanged. Moves by the program (GOTOP, GOBOTTOM, REFRESH) set the highlight from the
 * source with m_syncing raised, so the echo does not move the source back. Colours kept in
 * m_colors go to the model, the palette and the header style sheet, and read failures are shown
 * once, queued after the paint or reload that met them.
 */
#include "ui/BrowseGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "base/Cp874.h"
#include "ui/Actions.h"
#include "ui/QtMessages.h"
#include "ui/QtLook.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

// The highlighted row keeps its own text colour (red for deletion-marked rows) on the green.
class RowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Both Text and HighlightedText take the cell's own foreground, so a selected deletion-marked
    // row stays red instead of taking the palette's highlighted-text colour.
    const QColor text = index.data(Qt::ForegroundRole).value<QColor>();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
      option->palette.setColor(group, QPalette::HighlightedText, text);
      option->palette.setColor(group, QPalette::Text, text);
    }
  }
};

// The colour as #rrggbb, for the header style sheet.
QString cssColor(Rgb c) { return toQColor(c).name(); }

}  // namespace

BrowseGrid::BrowseGrid(grid::RowSource& source, std::vector<GridColumn> columns, QWidget* parent)
    : QTableView(parent), m_source(source), m_model(new GridModel(source, std::move(columns), this)) {
  setModel(m_model);
  setItemDelegate(new RowDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Scrolling by whole rows makes the scroll bar value a row index, which NROWPOS relies on.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setWordWrap(false);
  // Tab leaves the grid instead of moving between its cells.
  setTabKeyNavigation(false);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  applyRowHeight();
  const QFontMetrics m(font());
  const auto& cols = m_model->columns();
  for (std::size_t i = 0; i < cols.size(); ++i) {
    // A column without a width gets its heading's width plus 16, so a heading 64 pixels wide gives
    // a column of 80.
    const int width = cols[i].width > 0 ? cols[i].width : m.horizontalAdvance(toQString(cols[i].heading)) + 16;
    setColumnWidth(static_cast<int>(i), width);
  }
  applyColors();
  connect(this, &QTableView::doubleClicked, this, [this] { act(); });
  // Queued, so the message box opens after the paint or reload that failed rather than inside it.
  connect(m_model, &GridModel::readFailed, this, &BrowseGrid::showFailure, Qt::QueuedConnection);
  // A failure met while the model was being built is reported the same way once the event loop
  // runs.
  if (m_source.failed()) QMetaObject::invokeMethod(this, &BrowseGrid::showFailure, Qt::QueuedConnection);
  // The grid starts on the source's current record.
  highlightSourceRow();
}

BrowseGrid& BrowseGrid::colors(const GridColors& colors) {
  m_colors = colors;
  applyColors();
  return *this;
}

BrowseGrid& BrowseGrid::gridLines(bool on) {
  setShowGrid(on);
  return *this;
}

BrowseGrid& BrowseGrid::useFont(const print::FontStyle& font) {
  setFont(toQFont(font));
  horizontalHeader()->setFont(toQFont(font));
  applyRowHeight();
  return *this;
}

BrowseGrid& BrowseGrid::hint(std::string_view text) {
  setToolTip(toQString(text));
  setStatusTip(toQString(text));
  return *this;
}

BrowseGrid& BrowseGrid::onChange(std::function<void()> change) {
  m_onChange = std::move(change);
  return *this;
}

BrowseGrid& BrowseGrid::onAction(std::function<void()> action) {
  m_onAction = std::move(action);
  return *this;
}

BrowseGrid& BrowseGrid::reportTo(Messages& messages) {
  m_messages = &messages;
  return *this;
}

void BrowseGrid::showFailure() {
  // A damaged table fails on every row painted: one box is enough for the window's life.
  if (!m_source.takeFailure() || m_failureShown) return;
  m_failureShown = true;
  QtMessages boxes;
  // Without reportTo, a local QtMessages shows the alert as a message box.
  Messages& messages = m_messages != nullptr ? *m_messages : boxes;
  messages.alert(text::th("ไม่สามารถอ่านข้อมูลในตารางได้ครบถ้วน"), text::th("  ส่วนแสดงข้อมูล"));
}

void BrowseGrid::applyColors() {
  // The palette covers both the active and inactive states, so the grid looks the same when its
  // window loses focus.
  m_model->setColors(m_colors);
  QPalette p = palette();
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Base, toQColor(m_colors.background));
    p.setColor(group, QPalette::AlternateBase, toQColor(m_colors.background));
    p.setColor(group, QPalette::Text, toQColor(m_colors.text));
    p.setColor(group, QPalette::Highlight, toQColor(m_colors.highlight));
    p.setColor(group, QPalette::HighlightedText, toQColor(m_colors.text));
  }
  setPalette(p);
  horizontalHeader()->setStyleSheet(
      QStringLiteral("QHeaderView::section { background-color: %1; color: %2; padding: 2px; border: 1px solid %3; }")
          .arg(cssColor(m_colors.headingBack), cssColor(m_colors.headingText), cssColor(m_colors.background)));
  viewport()->update();
}

void BrowseGrid::applyRowHeight() {
  // The minimum is lowered to 1 so that a small font's rows are not held at the header's default
  // minimum height; rows are the line height plus 4.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
}

void BrowseGrid::highlightSourceRow() {
  // Raised so that currentChanged ignores this move and does not send the source back to the row
  // it came from.
  m_syncing = true;
  const std::int64_t position = m_source.position();
  // A position outside the loaded rows, such as a negative one, clears the highlight.
  if (position >= 0 && position < m_model->rowCount()) {
    // The current column is kept, and when there is none (-1) column 0 is used.
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex at = m_model->index(static_cast<int>(position), column);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at, QAbstractItemView::EnsureVisible);
  } else {
    selectionModel()->clear();
  }
  m_syncing = false;
  viewport()->update();
}

void BrowseGrid::GOTOP() {
  m_source.top();
  highlightSourceRow();
  // The scroll bar is set after the highlight so that the view sits at its very top, not just
  // anywhere the row is visible.
  verticalScrollBar()->setValue(0);
}

void BrowseGrid::GOBOTTOM() {
  m_source.bottom();
  highlightSourceRow();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void BrowseGrid::REFRESH() {
  m_syncing = true;
  // The reload is shielded too, so that a model reset that moves the current index does not move
  // the source.
  m_model->reload();
  m_syncing = false;
  highlightSourceRow();
}

int BrowseGrid::NROWCOUNT() const {
  const int height = verticalHeader()->defaultSectionSize();
  // Counts whole rows only: a viewport of 205 pixels with 20-pixel rows shows 10, and never fewer
  // than 1.
  return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

int BrowseGrid::NROWPOS() const {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return 0;
  // With row scrolling the scroll value is the top row, so current row 12 with top row 10 gives 3.
  return current.row() - verticalScrollBar()->value() + 1;
}

void BrowseGrid::NROWPOS(int row) {
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  // The top row is chosen so the record lands on the wanted screen row: current row 12 with row 3
  // gives top 10. Near the start the top stops at 0, and `row` is held to 1 to NROWCOUNT.
  const int top = std::max(0, current.row() - (std::clamp(row, 1, NROWCOUNT()) - 1));
  verticalScrollBar()->setValue(top);
}

void BrowseGrid::act() {
  if (m_onAction) runAction(m_onAction);
}

void BrowseGrid::keyPressEvent(QKeyEvent* event) {
  // Enter is taken only when an action is set; otherwise the key goes to the table view.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onAction) {
    act();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void BrowseGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  // Column-only moves, program moves and invalid indexes leave the source alone.
  if (m_syncing || !current.isValid() || current.row() == previous.row()) return;
  m_source.goTo(current.row());
  // The change callback runs after the source has moved, so it sees the new record.
  if (m_onChange) runAction(m_onChange);
}

}  // namespace vemba::ui
