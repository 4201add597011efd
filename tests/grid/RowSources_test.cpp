// The one contract of the three row sources: rows in key order with their deletion marks, the
// current row, past the end, seek, a current record that is not among the rows, and a failure
// that is kept until taken.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>

#include "CodeTable.h"
#include "grid/ListRows.h"
#include "grid/SnapshotRows.h"
#include "grid/TableRows.h"

namespace vemba::grid {
namespace {

// Appended out of order; the rows read in code order.
const std::vector<testing::Code> kCodes = {
    {"F4", "four"}, {"F1", "one"}, {"F3", "three", true}, {"F5", "five"}, {"F2", "two"}};

struct Source {
  const char* name;
  std::function<std::unique_ptr<RowSource>(testing::CodeTable&)> make;
  // Makes the current record one that is not among the rows (table sources only).
  std::function<void(testing::CodeTable&, RowSource&)> leaveTheRows;
};

std::vector<std::string> codeCells(const std::string& code) { return {text::trim(code)}; }

const Source kSources[] = {
    {"TableRows",
     [](testing::CodeTable& y) -> std::unique_ptr<RowSource> {
       return std::make_unique<TableRows>(y.table(), [&y](storage::Table& t) {
         return codeCells(std::string(*t.text(y.codeField())));
       });
     },
     [](testing::CodeTable& y, RowSource&) { ASSERT_TRUE(y.table().goTo(0).isOk()); }},
    {"SnapshotRows",
     [](testing::CodeTable& y) -> std::unique_ptr<RowSource> {
       auto rows = std::make_unique<SnapshotRows>(
           [&y](const storage::Table&, const storage::RecordCopy& copy) {
             return codeCells(std::string(copy.bytes(y.codeField())));
           });
       EXPECT_TRUE(rows->attach(&y.table()).isOk());
       return rows;
     },
     // A record added after the rows were read.
     [](testing::CodeTable& y, RowSource&) {
       ASSERT_TRUE(y.table().append().isOk());
       ASSERT_TRUE(y.table().putText(y.codeField(), "F0").isOk());
       ASSERT_TRUE(y.table().commit().isOk());
     }},
    {"ListRows",
     [](testing::CodeTable&) -> std::unique_ptr<RowSource> {
       auto rows = std::make_unique<ListRows>();
       for (const char* code : {"F1", "F2", "F3", "F4", "F5"}) {
         rows->add(code, {codeCells(code), std::string(code) == "F3"});
       }
       return rows;
     },
     nullptr},
};

void PrintTo(const Source& source, std::ostream* os) { *os << source.name; }

class RowSourceContract : public ::testing::TestWithParam<Source> {};
// The sources whose current row is a table's current record.
class TableSourceContract : public ::testing::TestWithParam<Source> {};

TEST_P(RowSourceContract, RowsInKeyOrderWithTheirMarks) {
  testing::CodeTable y(kCodes);
  auto rows = GetParam().make(y);
  ASSERT_EQ(rows->rowCount(), 5);
  std::vector<std::string> codes;
  std::vector<bool> marks;
  for (std::int64_t n = 0; n < rows->rowCount(); ++n) {
    const GridRow row = rows->readRow(n);
    codes.push_back(row.cells.at(0));
    marks.push_back(row.deleted);
  }
  EXPECT_EQ(codes, (std::vector<std::string>{"F1", "F2", "F3", "F4", "F5"}));
  EXPECT_EQ(marks, (std::vector<bool>{false, false, true, false, false}));
  EXPECT_FALSE(rows->takeFailure());
}

TEST_P(RowSourceContract, MovesAndSeeksTheCurrentRow) {
  testing::CodeTable y(kCodes);
  auto rows = GetParam().make(y);
  struct Case {
    const char* what;
    std::function<bool(RowSource&)> move;  // answers what seek answers (true otherwise)
    std::int64_t position;
    bool answer = true;
  };
  const Case cases[] = {
      {"top", [](RowSource& r) { r.top(); return true; }, 0},
      {"bottom", [](RowSource& r) { r.bottom(); return true; }, 4},
      {"goTo 2", [](RowSource& r) { r.goTo(2); return true; }, 2},
      {"past the end", [](RowSource& r) { r.goTo(r.rowCount()); return true; }, 5},
      {"seek found", [](RowSource& r) { return r.seek("F4", false); }, 3},
      {"seek a prefix", [](RowSource& r) { return r.seek("F", false); }, 0},
      {"soft seek", [](RowSource& r) { return r.seek("F35", true); }, 3, false},
      {"soft seek past all", [](RowSource& r) { return r.seek("G", true); }, 5, false},
      {"seek not found", [](RowSource& r) { return r.seek("F35", false); }, 5, false},
  };
  for (const Case& c : cases) {
    rows->goTo(1);
    EXPECT_EQ(c.move(*rows), c.answer) << c.what;
    EXPECT_EQ(rows->position(), c.position) << c.what;
  }
}

TEST_P(TableSourceContract, ACurrentRecordNotAmongTheRowsStandsPastTheEnd) {
  testing::CodeTable y(kCodes);
  auto rows = GetParam().make(y);
  rows->goTo(2);
  GetParam().leaveTheRows(y, *rows);
  EXPECT_EQ(rows->position(), rows->rowCount());
  rows->top();
  EXPECT_EQ(rows->position(), 0);
}

// The records removed under a snapshot (the file maintenance packed the table): reading
// fails, the source goes on with empty cells, and the first failure waits until it is taken,
// once.
TEST(SnapshotRows, AFailedReadIsKeptUntilTaken) {
  testing::CodeTable y(kCodes);
  SnapshotRows rows([&y](const storage::Table&, const storage::RecordCopy& copy) {
    return codeCells(std::string(copy.bytes(y.codeField())));
  });
  ASSERT_TRUE(rows.attach(&y.table()).isOk());
  ASSERT_TRUE(y.table().zap().isOk());
  EXPECT_FALSE(rows.failed());
  for (std::int64_t n : {3, 4}) EXPECT_TRUE(rows.readRow(n).cells.empty());
  const auto failure = rows.takeFailure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_FALSE(failure->isOk());
  EXPECT_FALSE(rows.takeFailure());
  ASSERT_TRUE(rows.reload().isOk());
  EXPECT_EQ(rows.rowCount(), 0);
  EXPECT_EQ(rows.position(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sources, RowSourceContract, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Sources, TableSourceContract, ::testing::Values(kSources[0], kSources[1]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vemba::grid
