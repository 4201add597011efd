// A weighing screen's tables in the error log while the screen is open, as the program lists
// them (the session joins the services' open-table list for as long as the screen lives).

#include "support/ErrorLog.h"
#include "weighing/SessionFixture.h"

namespace vemba::testing {
namespace {

class WeighingErrorLogTest : public SessionFixture {
 protected:
  std::string writeErrorLog() {
    return raiseIntoErrorLog(clock, test.openTables, yard.root / "Error.log");
  }
};

TEST_F(WeighingErrorLogTest, TheOpenScreensTablesAreListedUntilItCloses) {
  openSession(1);
  {
    const std::string log = writeErrorLog();
    ASSERT_NE(log.find("DataBases in use"), std::string::npos) << log;
    for (const char* alias : {" WDATA ", " STATUS ", " COMPANY "}) {
      EXPECT_NE(log.find(alias), std::string::npos) << alias << '\n' << log;
    }
  }
  session.reset();
  EXPECT_TRUE(test.openTables.empty());
  EXPECT_EQ(writeErrorLog().find(" WDATA "), std::string::npos);
}

}  // namespace
}  // namespace vemba::testing
