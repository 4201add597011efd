// Work areas by alias and relations that position a child table from its parent.

#include "StorageTest.h"
#include "base/RecordingMessages.h"
#include "storage/SharedAccess.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

class Relations : public ::testing::Test {
 protected:
  // Leaves COMPANY with M02 as record 1 and M01 as record 2. WDATA gets tickets with companies
  // M01, M09 (absent from COMPANY) and M02, and LINE values 2, 2 and 1.
  void SetUp() override {
    VEMBA_ASSERT_OK(Table::create(fs, dir.file("COMPANY.DBF"),
                                  {{"CODE", 'C', 4, 0}, {"NAME", 'C', 10, 0}}, testClock()));
    VEMBA_ASSERT_OK(Table::create(
        fs, dir.file("WDATA.DBF"),
        {{"TICKET", 'C', 6, 0}, {"COMPANY", 'C', 4, 0}, {"LINE", 'N', 3, 0}}, testClock()));
    auto company = openTable(fs, dir.file("COMPANY.DBF"));
    appendRecord(*company, {{"CODE", "M02"}, {"NAME", "second"}});
    appendRecord(*company, {{"CODE", "M01"}, {"NAME", "first"}});
    auto wdata = openTable(fs, dir.file("WDATA.DBF"));
    for (auto [ticket, code] : {std::pair{"000001", "M01"}, {"000002", "M09"}, {"000003", "M02"}}) {
      appendRecord(*wdata, {{"TICKET", ticket}, {"COMPANY", code}});
      VEMBA_ASSERT_OK(wdata->lockRecord());
      // Field 2 is LINE. Record 3 gets 1 and the others get 2, so a LINE key points at different
      // company records.
      VEMBA_ASSERT_OK(wdata->putNumber(2, wdata->recNo() == 3 ? 1 : 2));
      VEMBA_ASSERT_OK(wdata->unlock());
    }
    // Closes both tables so that the work areas opened below see the records written above.
    company.reset();
    wdata.reset();
    ASSERT_TRUE(access.OPEN(dir.path().string(), "COMPANY", "CODE", false, "company", "COMPANY"));
    ASSERT_TRUE(access.NET_USE(dir.file("WDATA"), false, 1, "wdata"));
  }
  TempFolder dir;
  PosixFileSystem fs;
  // Declared before `keys` and `access`, which both hold it, so it is built first and destroyed
  // last.
  Workspace ws;
  RecordingMessages messages;
  TestKeyCompiler keys{&ws};
  SharedAccess access{ws, messages, fs, keys, {.clock = testClock()}};
};

TEST_F(Relations, ParentMovesPositionTheChildOnItsKey) {
  Table& wdata = *ws.find("WDATA");
  Table& company = *ws.find("company");
  // The key's alias is resolved through the workspace, so the relation reads COMPANY from WDATA's
  // current record.
  VEMBA_ASSERT_OK(wdata.setRelation(company, "wdata->COMPANY", keys));
  const std::pair<std::uint32_t, const char*> cases[] = {
      {1, "first     "}, {2, "          "}, {3, "second    "}};
  for (auto [recno, name] : cases) {
    VEMBA_ASSERT_OK(wdata.goTo(recno));
    EXPECT_EQ(fieldText(company, "NAME"), name) << recno;
    EXPECT_EQ(company.eof(), recno == 2);
  }
  VEMBA_ASSERT_OK(wdata.skip());  // to the blank record: its blank key finds nothing
  EXPECT_TRUE(company.eof());
  ASSERT_EQ(wdata.relations().size(), 1u);
  EXPECT_EQ(wdata.relations()[0].child, &company);

  // Closing the child drops the relation; the parent keeps moving.
  VEMBA_ASSERT_OK(ws.close("COMPANY"));
  EXPECT_TRUE(wdata.relations().empty());
  VEMBA_EXPECT_OK(wdata.goTop());
}

TEST_F(Relations, WithoutAnIndexANumericKeyIsARecordNumber) {
  Table& wdata = *ws.find("WDATA");
  Table& company = *ws.find("COMPANY");
  VEMBA_ASSERT_OK(company.setOrder(0));
  VEMBA_ASSERT_OK(wdata.setRelation(company, "LINE", keys));
  VEMBA_ASSERT_OK(wdata.goTo(3));
  EXPECT_EQ(company.recNo(), 1u);
  VEMBA_ASSERT_OK(wdata.goTo(1));
  EXPECT_EQ(company.recNo(), 2u);
}

TEST_F(Relations, WorkAreasAreFoundByAliasAndReused) {
  EXPECT_EQ(ws.areas().size(), 2u);
  // WDATA was opened last, so its area is the selected one.
  EXPECT_EQ(ws.aliasOf(ws.selectedArea()), "WDATA");
  EXPECT_EQ(ws.areaOf("company"), 1);
  // Aliases match regardless of case.
  EXPECT_TRUE(ws.select("Company"));
  EXPECT_EQ(ws.selected(), ws.find("COMPANY"));
  VEMBA_ASSERT_OK(ws.close("company"));
  EXPECT_EQ(ws.selected(), nullptr);
  ASSERT_TRUE(access.NET_USE(dir.file("COMPANY"), false, 1, "again"));
  EXPECT_EQ(ws.areaOf("again"), 1);  // the lowest free area
  EXPECT_EQ(ws.close("nothing").code(), StatusCode::NotFound);
}

}  // namespace
}  // namespace vemba::storage
