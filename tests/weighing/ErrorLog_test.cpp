// A weighing screen's tables in the error log while the screen is open, as the program lists
// them (the session joins the program's open-table list for as long as the screen lives).

#include "errors/OpenTableList.h"
#include "support/ErrorLog.h"
#include "weighing/SessionFixture.h"

namespace vemba::testing {
namespace {

class WeighingErrorLogTest : public SessionFixture {
 protected:
  std::string writeErrorLog() { return raiseIntoErrorLog(clock, list, yard.root / "Error.log"); }

  errors::OpenTableList list;
};

TEST_F(WeighingErrorLogTest, TheOpenScreensTablesAreListedUntilItCloses) {
  openSession(1);
  {
    const errors::ListedTables listed(&list, *session);
    const std::string log = writeErrorLog();
    ASSERT_NE(log.find("DataBases in use"), std::string::npos) << log;
    for (const char* alias : {" WDATA ", " STATUS ", " COMPANY "}) {
      EXPECT_NE(log.find(alias), std::string::npos) << alias << '\n' << log;
    }
  }
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(writeErrorLog().find(" WDATA "), std::string::npos);
}

}  // namespace
}  // namespace vemba::testing
