// A weighing screen's tables in the error log while the screen is open, as the program lists
// them (the session joins the program's open-table list for as long as the screen lives).

#include <fstream>
#include <sstream>

#include "errors/ErrorHandler.h"
#include "errors/OpenTableList.h"
#include "weighing/SessionFixture.h"

namespace vemba::testing {
namespace {

class WeighingErrorLogTest : public SessionFixture {
 protected:
  std::string writeErrorLog() {
    errors::ErrorHandler::Parts parts;
    parts.clock = &clock;
    parts.tables = &list;
    parts.logFile = yard.root / "Error.log";
    parts.endProcess = [](int) {};
    errors::ErrorHandler handler(parts);
    errors::ErrorInfo e;
    e.genCode = errors::GenCode::NoVariable;
    e.subsystem = "EXPR";
    e.description = "Variable does not exist";
    e.operation = "NETT";
    handler.raise(e);
    std::ifstream in(parts.logFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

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
