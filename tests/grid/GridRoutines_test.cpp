// The grid routines the grid screens share: SACTION's moves and find, BROWADJ's screen row
// after an append, and CODCHK on a key made of several fields, as the balances screen uses it.

#include "grid/GridRoutines.h"

#include <gtest/gtest.h>

#include "CodeTable.h"
#include "base/RecordingMessages.h"
#include "grid/HeadlessGrid.h"
#include "grid/TableRows.h"

namespace vemba::grid {
namespace {

using text::th;

// The products are appended in code order. Three names begin with ข้าว and two with ข้าวเปลือก,
// which the find cases below depend on.
std::vector<testing::Code> products() {
  return {{"P01", th("ข้าวเปลือกหอมมะลิ")},
          {"P02", th("ข้าวเปลือกเจ้า")},
          {"P03", th("ข้าวโพดเลี้ยงสัตว์")},
          {"P04", th("มันสำปะหลัง")}};
}

// The cell is the untrimmed code. The lambda captures y by reference, so the CodeTable must
// outlive the rows.
TableRows codeRows(testing::CodeTable& y) {
  return TableRows(y.table(), [&y](storage::Table& t) {
    return std::vector<std::string>{std::string(*t.text(y.codeField()))};
  });
}

TEST(Saction, MovesAndFindsFromTheRowAfterTheCurrentOne) {
  testing::CodeTable y(products());
  RecordingMessages messages;
  storage::Table& t = y.table();
  TableRows rows = codeRows(y);
  HeadlessGrid grid(rows);
  // Reads the current record's name from t. The find cases match their text against these names;
  // for example, " มัน " finds P04, มันสำปะหลัง.
  const RecordText name = [&] { return std::string(*t.text(y.nameField())); };

  struct Case {
    int action;
    std::string text;
    const char* from;
    const char* to;
    bool notFound;
  };
  // Action 1 goes to the top, 2 to the bottom and 3 finds forward. Tracing the not-found case:
  // from P02 the search looks at P03 (ข้าวโพด…) and P04 (มัน…), matches neither, stops at the last
  // row without wrapping, and returns to P02.
  const Case cases[] = {
      {1, "", "P03", "P01", false},
      {2, "", "P01", "P04", false},
      {3, "", "P02", "P03", false},             // an empty text matches the next row
      {3, th("ข้าว"), "P01", "P02", false},      // the current row is not looked at
      {3, th(" มัน "), "P01", "P04", false},     // trimmed
      {3, th("ข้าวเปลือก"), "P02", "P02", true},  // none after P02: back where it started
      {3, "", "P04", "P04", true},
  };
  for (const Case& c : cases) {
    messages.clear();
    y.seek(c.from);
    // SACTION returns true even when the text is not found; the miss shows up only as the message.
    EXPECT_TRUE(SACTION(grid, t, messages, c.action, c.text, name));
    EXPECT_EQ(y.code(), c.to) << c.action << " from " << c.from;
    if (c.notFound) {
      // A miss shows exactly one message, with this text and title.
      ASSERT_EQ(messages.shown().size(), 1u);
      EXPECT_EQ(messages.last()->text, th("ไม่พบข้อความที่ระบุ"));
      EXPECT_EQ(messages.last()->title, th("  ส่วนค้นหาข้อมูล"));
    } else {
      EXPECT_TRUE(messages.shown().empty());
    }
  }
}

TEST(Browadj, ShowsTheNewRecordAtItsTrueRowWithinTheFirstScreenfulElseAtTheBottom) {
  testing::CodeTable y({{"A1", "a"}, {"A2", "b"}, {"A3", "c"}, {"A4", "d"}, {"A5", "e"}});
  TableRows rows = codeRows(y);
  // With a grid three rows high, A1 to A3 fit in the first screenful at rows 1 to 3. A5 is the
  // fifth record, so it is drawn at the bottom row, 3.
  const std::pair<const char*, int> cases[] = {{"A1", 1}, {"A2", 2}, {"A3", 3}, {"A5", 3}};
  for (const auto& [code, screenRow] : cases) {
    // A new grid for each case makes the refresh count start at zero, so exactly one refresh is
    // expected per BROWADJ call.
    HeadlessGrid grid(rows, 3);
    y.seek(code);
    BROWADJ(grid, y.table());
    EXPECT_EQ(grid.screenRow(), screenRow) << code;
    EXPECT_EQ(grid.refreshes(), 1);
    EXPECT_EQ(y.code(), code);
  }
}

// The code table is empty here; it supplies only the temporary folder, the file system and the key
// compiler.
TEST(Codchk, ComparesKeysOfSeveralFieldsAtTheirFullWidth) {
  testing::CodeTable y({});
  RecordingMessages messages;
  const std::string path = (y.folder() / "status.DBF").string();
  ASSERT_TRUE(
      storage::Table::create(y.files, path, yard::statusTable().fields, testing::testClock())
          .isOk());
  auto opened =
      storage::Table::open(y.files, path, {.clock = testing::testClock(), .exclusive = true});
  ASSERT_TRUE(opened.isOk());
  storage::Table& t = **opened;
  // Both records share the date 2026-03-02, so their keys differ only in the code: C001 against
  // C0011.
  for (const char* code : {"C001", "C0011"}) {
    ASSERT_TRUE(t.append().isOk());
    ASSERT_TRUE(t.putDate(*t.fieldIndex("DATE"), *Date::fromYmd(2026, 3, 2)).isOk());
    ASSERT_TRUE(t.putText(*t.fieldIndex("CODE"), code).isOk());
    ASSERT_TRUE(t.commit().isOk());
  }
  ASSERT_TRUE(
      t.createIndex((y.folder() / "status.NTX").string(), "dtos(date)+code", y.keys).isOk());
  ASSERT_TRUE(t.setOrder(1).isOk());
  ASSERT_TRUE(t.goTop().isOk());
  const std::uint32_t at = t.recNo();
  struct Case {
    const char* oldKey;
    const char* newKey;
    bool passes;
  };
  // "20260302C001" clashes with the first record unless it is also the old key. "20260302C00"
  // passes because no key equals it at full width; only C0011's key begins with it. A different
  // date passes. Changing from C0011's key to C001's fails because C001 already exists.
  const Case cases[] = {
      {"", "20260302C001", false}, {"20260302C001", "20260302C001", true},  // unchanged
      {"", "20260302C00", true},  // only a longer code begins with it
      {"", "20260303C001", true},  {"20260302C0011", "20260302C001", false},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(CODCHK(t, messages, c.oldKey, c.newKey), c.passes) << c.newKey;
    EXPECT_EQ(messages.shown().size(), c.passes ? 0u : 1u);
    // CODCHK must leave the table on the record it started from, whatever the outcome.
    EXPECT_EQ(t.recNo(), at);
  }
}

}  // namespace
}  // namespace vemba::grid
