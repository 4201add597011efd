/*
 * Checks the one-line text ERRORMESSAGE builds from an ErrorInfo, and how osCodeOf maps errno
 * values to the OS codes the error rules test.
 */
#include "errors/ErrorText.h"

#include <gtest/gtest.h>

namespace vemba::errors {
namespace {

TEST(ERRORMESSAGE, BuildsTheOneLineTextOfAnError) {
  struct Case {
    ErrorInfo error;
    const char* text;
  };
  ErrorInfo open;
  open.osCode = 2;
  open.subsystem = "DBFNTX";
  open.subCode = 1001;
  open.description = "Open error";
  open.fileName = "WDATA1.DBF";
  open.operation = "DBUSEAREA";
  ErrorInfo warning;
  warning.subsystem = "EXPR";
  warning.description = "Variable does not exist";
  warning.operation = "NETT";
  ErrorInfo bare;
  ErrorInfo onlyOperation;
  onlyOperation.subCode = 5;
  onlyOperation.operation = "/";
  const Case cases[] = {
      {open, "(DOS Error 2) DBFNTX/1001  Open error: WDATA1.DBF"},  // the file before the operation
      {warning, "Warning EXPR/???  Variable does not exist: NETT"},
      {bare, "Warning ??\?/???"},
      {onlyOperation, "Warning ??\?/5: /"},
  };
  for (const auto& c : cases) EXPECT_EQ(ERRORMESSAGE(c.error), c.text);
}

TEST(ErrorSink, MapsErrnoToTheCodesTheSharingRuleTests) {
  // EACCES and EAGAIN become 5 and 32, which the sharing rule absorbs; ENOENT becomes 2, which it
  // does not.
  EXPECT_EQ(osCodeOf(EACCES), 5);
  EXPECT_EQ(osCodeOf(EAGAIN), 32);
  EXPECT_EQ(osCodeOf(ENOENT), 2);
  EXPECT_EQ(osCodeOf(0), 0);
}

}  // namespace
}  // namespace vemba::errors
