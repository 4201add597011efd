/*
 * Drives BrowseGrid in a shown dialog over an in-memory RowSource that builds each row on demand
 * and counts its reads. The tests check that the grid reads about one screen of rows whatever the
 * table size, that its highlight follows the source's position both ways, how deleted rows and the
 * highlight are painted, that Enter in a dialog field reaches the grid's action, how an empty
 * table looks, and that failing reads are reported once. Each test calls open first; it builds a
 * fresh source, dialog and grid and records every action and change.
 */
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <QTest>

#include "support/GuiTest.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "ui/BrowseGrid.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/QtLook.h"

namespace vemba::ui {
namespace {

using text::th;

// A table of `count` records in memory, every seventh one delete-marked, that counts its reads.
class MemoryRows final : public grid::RowSource {
 public:
  explicit MemoryRows(std::int64_t count) : m_count(count) {}

  std::int64_t rowCount() override { return m_count; }
  // Row n gets the code n + 1 padded to six digits and a Thai name ending in that code, and is
  // delete-marked when n % 7 == 3. For example, n = 3 gives "000004", marked. When failing, the
  // read passes an IoError to check and returns an empty row.
  grid::GridRow readRow(std::int64_t n) override {
    ++reads;
    if (failing) {
      check(Status::error(StatusCode::IoError, "read failed"));
      return {};
    }
    char code[32];
    std::snprintf(code, sizeof code, "%06lld", static_cast<long long>(n + 1));
    return {{code, th("ชาวไร่ ") + code}, n % 7 == 3};
  }
  std::int64_t position() override { return m_position; }
  // The position may equal the count, which stands past the last row.
  void goTo(std::int64_t n) override { m_position = std::clamp<std::int64_t>(n, 0, m_count); }
  bool seek(std::string_view key, bool soft) override {
    // Keys are 1-based record numbers, so "000400" stands on n = 399. A key that is not a number
    // gives n = -1.
    const std::int64_t n = std::atoll(std::string(key).c_str()) - 1;
    if (n >= 0 && n < m_count) {
      m_position = n;
      return true;
    }
    // On a miss a soft seek before the first row stands on row 0; every other miss stands past the
    // end.
    m_position = soft && n < 0 ? 0 : m_count;
    return false;
  }

  int reads = 0;
  bool failing = false;  // every read fails

 private:
  std::int64_t m_count;
  std::int64_t m_position = 0;
};

class BrowseGridTest : public testing::GuiTest {
 protected:
  void open(std::int64_t count) {
    rows = std::make_unique<MemoryRows>(count);
    dialog = std::make_unique<Dialog>(th("  ตารางรหัส"));
    grid = &dialog->grid(*rows, {{th("รหัส"), 90}, {th("ชื่อ"), 200}});
    // Each action records the source position it acted on, so the tests can tell which row Enter
    // or a double click reached.
    grid->onAction([this] { acted.push_back(rows->position()); });
    grid->onChange([this] { ++changes; });
    // The fixed height bounds how many rows are on screen, which the read limits in the tests
    // depend on.
    grid->setFixedHeight(300);
    testing::showAndActivate(dialog.get());
    grid->setFocus();
    // Events are processed so that the first paint and its reads happen before a test starts
    // counting.
    QApplication::processEvents();
  }

  std::unique_ptr<MemoryRows> rows;
  std::unique_ptr<Dialog> dialog;
  BrowseGrid* grid = nullptr;
  std::vector<std::int64_t> acted;
  int changes = 0;
};

TEST_F(BrowseGridTest, ReadsOnlyTheRowsOnScreen) {
  open(100000);
  const int onScreen = grid->NROWCOUNT();
  EXPECT_GT(onScreen, 5);
  // The model reports all 100000 rows while only the screen's rows, plus at most two, are read.
  EXPECT_LE(rows->reads, onScreen + 2);
  EXPECT_EQ(grid->model()->rowCount(), 100000);

  rows->reads = 0;
  grid->GOBOTTOM();
  QApplication::processEvents();
  EXPECT_EQ(rows->position(), 99999);
  // NROWPOS counts screen rows from 1, so at the bottom it equals the number of rows on screen and
  // at the top it is 1.
  EXPECT_EQ(grid->NROWPOS(), onScreen);
  EXPECT_LE(rows->reads, onScreen + 2);

  rows->reads = 0;
  grid->GOTOP();
  QApplication::processEvents();
  EXPECT_EQ(rows->position(), 0);
  EXPECT_EQ(grid->NROWPOS(), 1);
  EXPECT_LE(rows->reads, onScreen + 2);
}

TEST_F(BrowseGridTest, AMillionRecordTableOpensReadingOneScreen) {
  open(1000000);
  EXPECT_LE(rows->reads, grid->NROWCOUNT() + 2);
  rows->reads = 0;
  // The scroll bar value is a row number here, so 500000 lands in the middle of the table.
  grid->verticalScrollBar()->setValue(500000);  // the scroll bar dragged to the middle
  QApplication::processEvents();
  EXPECT_LE(rows->reads, grid->NROWCOUNT() + 2);
}

TEST_F(BrowseGridTest, TheHighlightIsTheTablesCurrentRecord) {
  open(1000);
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(rows->position(), 2);
  // Each move of the highlight changes the source's position and fires onChange once.
  EXPECT_EQ(changes, 2);
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(acted, (std::vector<std::int64_t>{2}));
  const QRect row5 = grid->visualRect(grid->model()->index(5, 1));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row5.center());
  // Clicking row 5 moves the highlight there; the double click then acts on it.
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row5.center());
  EXPECT_EQ(acted, (std::vector<std::int64_t>{2, 5}));

  // The program moves the record; REFRESH brings the highlight to it.
  ASSERT_TRUE(rows->seek("000400", false));
  grid->REFRESH();
  // The refresh must scroll the grid so that row 399 is on screen and highlighted.
  EXPECT_EQ(grid->currentIndex().row(), 399);
  EXPECT_GE(grid->NROWPOS(), 1);
  EXPECT_LE(grid->NROWPOS(), grid->NROWCOUNT());
  // A just-added record shown on screen row 3 (the highlight after an append).
  grid->NROWPOS(3);
  EXPECT_EQ(grid->NROWPOS(), 3);
  EXPECT_EQ(rows->position(), 399);
}

TEST_F(BrowseGridTest, DrawsDeletedRowsRedOnGreyWithRedHeadingsAndAGreenHighlight) {
  open(20);
  const QAbstractItemModel& m = *grid->model();
  // Row 3 is delete-marked by MemoryRows (3 % 7 == 3); row 4 is not.
  EXPECT_EQ(m.data(m.index(3, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
  EXPECT_EQ(m.data(m.index(4, 0), Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
  EXPECT_EQ(grid->palette().color(QPalette::Base), QColor(192, 192, 192));
  EXPECT_EQ(grid->palette().color(QPalette::Highlight), QColor(0, 255, 0));
  EXPECT_TRUE(grid->horizontalHeader()->styleSheet().contains(QStringLiteral("#ff0000")));
  EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("ชื่อ"));
  rows->goTo(3);
  grid->REFRESH();
  QApplication::processEvents();
  testing::saveScreenshot(dialog.get(), "browse_grid");

  const QImage shot = grid->viewport()->grab().toImage();
  const QRect highlighted = grid->visualRect(m.index(3, 0));
  // The pixel near the right edge of the highlighted row is read where no text is drawn, so it
  // shows the highlight's fill.
  const QColor green = shot.pixelColor(highlighted.right() - 4, highlighted.center().y());
  EXPECT_TRUE(green.green() > 240 && green.red() < 40 && green.blue() < 40) << green.name().toStdString();
  // The deletion-marked row keeps its red text on the highlight.
  bool redText = false;
  // The highlighted row is scanned pixel by pixel until one reddish text pixel is found.
  for (int x = highlighted.left(); x < highlighted.right() && !redText; ++x) {
    for (int y = highlighted.top(); y < highlighted.bottom() && !redText; ++y) {
      const QColor c = shot.pixelColor(x, y);
      redText = c.red() > 160 && c.green() < 140;
    }
  }
  EXPECT_TRUE(redText);
  const QRect plain = grid->visualRect(m.index(6, 0));
  // Row 6 is neither marked nor highlighted, so its background is the grey base.
  EXPECT_EQ(shot.pixelColor(plain.right() - 4, plain.center().y()), QColor(192, 192, 192));
}

TEST_F(BrowseGridTest, WhileTheScreenIsOpenEnterActsOnTheRowFromItsFieldsToo) {
  open(1000);
  std::string filter(20, ' ');
  int filtered = 0;
  EditField& field = dialog->field(bind(filter), "@!");
  field.check([&] {
    ++filtered;
    // Trimming drops the blanks that pad the 20-character buffer, so the seek receives "42" and
    // stands on row 41.
    return rows->seek(text::trim(filter), true);  // the filter moves the table
  });
  // Enter in the dialog first brings the grid to the source's position, then acts on it.
  dialog->onEnter([this] { grid->REFRESH(), grid->act(); });
  QApplication::processEvents();  // a control added to a shown dialog shows from the event loop
  field.setFocus();
  ASSERT_TRUE(field.hasFocus());
  testing::typeText(&field, QStringLiteral("42"));
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_EQ(filtered, 1);
  // One Enter runs the field's check once and acts on the row the filter found; focus stays in the
  // field.
  EXPECT_EQ(acted, (std::vector<std::int64_t>{41}));
  EXPECT_TRUE(field.hasFocus());
}

TEST_F(BrowseGridTest, AnEmptyTableStandsPastTheEndWithNothingHighlighted) {
  open(0);
  // With no rows the position is 0, which equals the count and so stands past the end.
  EXPECT_EQ(rows->position(), 0);
  EXPECT_FALSE(grid->currentIndex().isValid());
  EXPECT_EQ(grid->NROWPOS(), 0);
  QTest::keyClick(grid, Qt::Key_Down);
  // Down on an empty table must not fire onChange.
  EXPECT_EQ(changes, 0);
}

// Rows that cannot be read are said once, in Thai, however often the grid paints or refreshes.
TEST_F(BrowseGridTest, RowsThatCannotBeReadAreSaidOnce) {
  open(50);
  RecordingMessages messages;
  grid->reportTo(messages);
  rows->failing = true;
  // Three refresh and repaint cycles all read failing rows, yet only one message may be shown.
  for (int i = 0; i < 3; ++i) {
    grid->REFRESH();
    grid->viewport()->repaint();
    QApplication::processEvents();
  }
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.last()->text, th("ไม่สามารถอ่านข้อมูลในตารางได้ครบถ้วน"));
  EXPECT_FALSE(rows->failed());
}

}  // namespace
}  // namespace vemba::ui
