/*
 * Tests that TableRows reads any row by its position in the table's active index order without
 * moving the table's own current record, and that a scope narrows the rows to keys with a given
 * prefix. The fixture writes 1,000 coded records, marks ten of them deleted, indexes them on the
 * code and makes that index the order. rows() wraps the table with a lambda that turns the current
 * record into one cell, its trimmed first field.
 */
#include "grid/TableRows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "base/Cp874.h"
#include "storage/PosixFileSystem.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"
#include "support/TempFolder.h"
#include "support/TestClock.h"

namespace vemba::grid {
namespace {

namespace fs = std::filesystem;

// A farmer table of 1,000 codes appended in reverse (F0999 first), indexed on the code.
class TableRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = m_dir + "/Farmer.DBF";
    ASSERT_TRUE(
        storage::Table::create(m_files, path, yard::codeTable(1).fields, testing::testClock())
            .isOk());
    auto opened =
        storage::Table::open(m_files, path, {.clock = testing::testClock(), .exclusive = true});
    ASSERT_TRUE(opened.isOk());
    m_table = std::move(*opened);
    // Counting down makes record number n hold code 1000 - n, so record 1 is F0999 and record 10
    // is F0990, the reverse of the index order.
    for (int i = 999; i >= 0; --i) {
      char code[8];
      std::snprintf(code, sizeof code, "F%04d", i);
      ASSERT_TRUE(m_table->append().isOk());
      ASSERT_TRUE(m_table->putText(0, code).isOk());
      // Records F0000, F0100 … F0900 are marked deleted but stay in the table, so rowCount still
      // counts all 1,000 and readRow reports them with deleted set.
      if (i % 100 == 0) {
        ASSERT_TRUE(m_table->deleteRecord().isOk());
      }
    }
    ASSERT_TRUE(m_table->createIndex(m_dir + "/Farmer.NTX", "code", m_keys).isOk());
    // Order 1 is the index just built, so row n is the n-th key in code order: row 500 is F0500.
    ASSERT_TRUE(m_table->setOrder(1).isOk());
  }
  void TearDown() override {
    m_table.reset();
  }

  TableRows rows() {
    return TableRows(*m_table, [](storage::Table& t) {
      return std::vector<std::string>{text::trim(*t.text(0))};
    });
  }

  storage::PosixFileSystem m_files;
  yard::ExprKeyCompiler m_keys;
  ::vemba::testing::TempFolder m_folder{"vemba-rows"};
  std::string m_dir = m_folder.path().string();
  std::unique_ptr<storage::Table> m_table;
};

TEST_F(TableRowsTest, RowsFollowTheOrderAndLeaveTheCurrentRecordAlone) {
  TableRows r = rows();
  ASSERT_EQ(r.rowCount(), 1000);
  ASSERT_TRUE(m_table->goTo(10).isOk());  // F0990
  // Read forward, backward and far away, as a grid scrolling would.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "F0000"}, {1, "F0001"}, {500, "F0500"}, {499, "F0499"}, {999, "F0999"}, {3, "F0003"}};
  for (const auto& [n, code] : cases) EXPECT_EQ(r.readRow(n).cells[0], code) << n;
  EXPECT_TRUE(r.readRow(500).deleted);
  EXPECT_EQ(m_table->recNo(), 10u);
  // position gives the row of the table's current record (record 10, code F0990), not the last row
  // that readRow touched.
  EXPECT_EQ(r.position(), 990);
  // Unlike readRow, goTo moves the table itself, so the table's own text then shows row 42.
  r.goTo(42);
  EXPECT_EQ(text::trim(*m_table->text(0)), "F0042");
  EXPECT_EQ(r.position(), 42);
  r.bottom();
  EXPECT_EQ(r.position(), 999);
}

TEST_F(TableRowsTest, AScopeKeepsOnlyTheKeysThatBeginWithIt) {
  TableRows r = rows();
  // The prefix "F012" keeps ten keys, F0120 to F0129, and row numbers restart at 0 inside the
  // scope.
  r.setScope("F012");
  ASSERT_EQ(r.rowCount(), 10);
  EXPECT_EQ(r.readRow(0).cells[0], "F0120");
  EXPECT_EQ(r.readRow(9).cells[0], "F0129");
  EXPECT_TRUE(r.seek("F0125", false));
  EXPECT_EQ(r.position(), 5);
  EXPECT_FALSE(r.seek("F0130", false));  // exists, but outside the scope
  // A failed seek leaves the position one past the last scoped row, here 10.
  EXPECT_EQ(r.position(), r.rowCount());
}

}  // namespace
}  // namespace vemba::grid
