// A code table screen's open table is listed in Error.log when a run-time error is reported
// while the screen is open, and is gone from it once the screen has closed.

#include <gtest/gtest.h>

#include "CodeYard.h"
#include "codes/CodeBrowser.h"
#include "support/ErrorLog.h"

namespace vemba::codes {
namespace {

std::string reportError(testing::CodeYard& y) {
  const platform::FixedClock clock{{*Date::fromYmd(2026, 3, 2), 9 * 3600}};
  return testing::raiseIntoErrorLog(clock, y.openTables, y.folder() / "Error.log");
}

TEST(CodeScreenErrorLog, ListsTheOpenCodeTableWhileTheScreenIsOpen) {
  testing::CodeYard y;
  {
    yard::TableSession screen(y.services);
    CodeBrowser browser(screen, CodeBrowser::Mode::Menu, kMerchant, "", 6);
    ASSERT_EQ(browser.open(), CodeBrowser::Opening::Browse);
    const std::string log = reportError(y);
    const auto at = log.find("DataBases in use");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("=> COMPANY", at), std::string::npos) << log;
    EXPECT_NE(log.find(yard::codeTable(kMerchant).indexes.front().key, at), std::string::npos)
        << log;
  }
  const std::string after = reportError(y);
  EXPECT_EQ(after.find("COMPANY", after.find("DataBases in use")), std::string::npos) << after;
}

}  // namespace
}  // namespace vemba::codes
