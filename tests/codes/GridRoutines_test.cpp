// The grid routines other screens share: SACTION's moves and find, and CODCHK on a key made of
// several fields, as the balances screen uses it.

#include "codes/GridRoutines.h"

#include <gtest/gtest.h>

#include "CodeYard.h"
#include "codes/CodeBrowser.h"
#include "codes/HeadlessGrid.h"

namespace vemba::codes {
namespace {

using text::th;

TEST(Saction, MovesAndFindsFromTheRowAfterTheCurrentOne) {
  test::CodeYard y;
  CodeBrowser b(y.context, CodeBrowser::Mode::Menu, kProduct, "P02", 6);
  ASSERT_EQ(b.open(), CodeBrowser::Opening::Browse);
  storage::Table& t = b.table();
  HeadlessGrid grid(b.rows());
  const int nameField = *t.fieldIndex("NAME");
  const RecordText name = [&] { return std::string(*t.text(nameField)); };
  auto code = [&] { return t.eof() ? std::string("<end>") : text::trim(*t.text(0)); };

  struct Case {
    int action;
    std::string text;
    const char* from;
    const char* to;
    bool notFound;
  };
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
    y.messages.clear();
    ASSERT_TRUE(t.seek(c.from).isOk());
    EXPECT_TRUE(SACTION(grid, t, y.messages, c.action, c.text, name));
    EXPECT_EQ(code(), c.to) << c.action << " from " << c.from;
    if (c.notFound) {
      ASSERT_EQ(y.messages.shown().size(), 1u);
      EXPECT_EQ(y.messages.last()->text, th("ไม่พบข้อความที่ระบุ"));
      EXPECT_EQ(y.messages.last()->title, th("  ส่วนค้นหาข้อมูล"));
    } else {
      EXPECT_TRUE(y.messages.shown().empty());
    }
  }
}

TEST(Codchk, ComparesKeysOfSeveralFieldsAtTheirFullWidth) {
  test::CodeYard y;
  ASSERT_TRUE(
      y.access.OPEN(y.folder().string(), "status", "dtos(date)+code", false, "status", "status"));
  storage::Table& t = *y.workspace.selected();
  for (const char* code : {"C001", "C0011"}) {
    ASSERT_TRUE(y.access.ADD_REC(0));
    ASSERT_TRUE(t.putDate(*t.fieldIndex("DATE"), *Date::fromYmd(2026, 3, 2)).isOk());
    ASSERT_TRUE(t.putText(*t.fieldIndex("CODE"), code).isOk());
    ASSERT_TRUE(t.commit().isOk());
    ASSERT_TRUE(t.unlock().isOk());
  }
  ASSERT_TRUE(t.goTop().isOk());
  const std::uint32_t at = t.recNo();
  struct Case {
    const char* oldKey;
    const char* newKey;
    bool passes;
  };
  const Case cases[] = {
      {"", "20260302C001", false}, {"20260302C001", "20260302C001", true},  // unchanged
      {"", "20260302C00", true},  // only a longer code begins with it
      {"", "20260303C001", true},  {"20260302C0011", "20260302C001", false},
  };
  for (const Case& c : cases) {
    y.messages.clear();
    EXPECT_EQ(CODCHK(t, y.messages, c.oldKey, c.newKey), c.passes) << c.newKey;
    EXPECT_EQ(y.messages.shown().size(), c.passes ? 0u : 1u);
    EXPECT_EQ(t.recNo(), at);
  }
}

}  // namespace
}  // namespace vemba::codes
