/*
 * Tests QtErrorDialog alone, then through errors::ErrorHandler. content() builds a fixed
 * description, a two-line call stack and a log file name, and the retry/default flags select which
 * optional buttons appear. The fixture hands a RecordingLauncher to the dialog, so the test can
 * inspect the command the log button starts. The later tests raise an error, or throw from a
 * button's callback, through the handler. They then read the log file it wrote for its sections,
 * its call trail and its parameters.
 */
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/GuiTest.h"
#include "errors/ErrorHandler.h"
#include "errors/Trail.h"
#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "ui/QtErrorDialog.h"

namespace vemba::ui {
namespace {

using errors::ErrorChoice;
using testing::find;

errors::ErrorDialogContent content(bool retry, bool deflt) {
  errors::ErrorDialogContent c;
  c.description = "Warning EXPR/1003  Variable does not exist: NETT";
  c.stack = {"Called from: Report.cpp => REPLINE(88)", "Called from: Report.cpp => REPPRINT(40)"};
  c.canRetry = retry;
  c.canDefault = deflt;
  c.logFile = "Error.log";
  return c;
}

class ErrorDialogTest : public testing::GuiTest {
 protected:
  // Declared before the dialog, so the launcher exists when the dialog is built with it.
  platform::RecordingLauncher launcher;
  QtErrorDialog dialog{launcher};
};

TEST_F(ErrorDialogTest, OffersRetryAndDefaultOnlyWhenAllowedAndPicksTheDefaultButton) {
  struct Case {
    bool retry;
    bool deflt;
    const char* defaultButton;
    const char* press;
    ErrorChoice choice;
  };
  // Quit is the default when retry and default are both allowed or both refused; otherwise the one
  // allowed choice is the default.
  const Case cases[] = {
      {false, false, "quitButton", "quitButton", ErrorChoice::Quit},
      {true, true, "quitButton", "retryButton", ErrorChoice::Retry},
      {true, false, "retryButton", "retryButton", ErrorChoice::Retry},
      {false, true, "defaultButton", "defaultButton", ErrorChoice::Default},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.press);
    bool built = false;
    testing::whenModal([&](QWidget* d) {
      EXPECT_EQ(find<QPushButton>(d, "retryButton") != nullptr, c.retry);
      EXPECT_EQ(find<QPushButton>(d, "defaultButton") != nullptr, c.deflt);
      ASSERT_NE(find<QPushButton>(d, "seeLogButton"), nullptr);
      EXPECT_EQ(find<QPushButton>(d, "seeLogButton")->text(), QStringLiteral("See Error.log file"));
      EXPECT_TRUE(find<QPushButton>(d, c.defaultButton)->isDefault());
      EXPECT_EQ(find<QPushButton>(d, "quitButton")->text(), QStringLiteral("&Quit"));
      find<QPushButton>(d, c.press)->click();
    });
    // show returns the button pressed and must call the built callback.
    EXPECT_EQ(dialog.show(content(c.retry, c.deflt), [&] { built = true; }), c.choice);
    EXPECT_TRUE(built);
  }
}

TEST_F(ErrorDialogTest, ClosingTheWindowIsQuitAndTheLogOpensInTheEditor) {
  ::setenv("EDITOR", "/bin/true", 1);
  testing::whenModal([&](QWidget* d) {
    find<QPushButton>(d, "seeLogButton")->click();
    EXPECT_TRUE(d->isVisible()) << "the log viewer does not close the dialog";
    const auto* list = find<QListWidget>(d, "stackList");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Called from: Report.cpp => REPLINE(88)"));
    d->close();
  });
  // Closing the window instead of pressing a button answers Quit; the launcher recorded one
  // command, whose last argument is the log file.
  EXPECT_EQ(dialog.show(content(true, true), {}), ErrorChoice::Quit);
  ::unsetenv("EDITOR");
  ASSERT_EQ(launcher.started().size(), 1u);
  EXPECT_EQ(launcher.started()[0].back(), "Error.log");
}

TEST_F(ErrorDialogTest, AFailingFormulaReachesTheDialogAndTheLog) {
  QTemporaryDir dir;
  const std::string log = dir.filePath(QStringLiteral("Error.log")).toStdString();
  const auto clock = platform::clockFromEnvironment();
  errors::ErrorHandler::Parts parts;
  parts.dialog = &dialog;
  parts.logFile = log;
  int ended = -1;
  // ended stays -1 unless the handler ends the process; answering Default leaves it untouched.
  parts.endProcess = [&](int code) { ended = code; };
  errors::ErrorHandler handler(*clock, parts);

  errors::ErrorInfo e;
  e.genCode = errors::GenCode::NoVariable;
  e.subsystem = "EXPR";
  e.subCode = 1003;
  e.description = "Variable does not exist";
  e.operation = "NETT";
  e.canDefault = true;

  testing::whenModal([&](QWidget* d) {
    EXPECT_EQ(find<Label>(d, "errorText")->text(), QStringLiteral("Warning EXPR/1003  Variable does not exist: NETT"));
    const auto* list = find<QListWidget>(d, "stackList");
    ASSERT_GE(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("=> REPLINE(")));
    EXPECT_TRUE(list->item(1)->text().contains(QStringLiteral("=> REPPRINT(")));
    EXPECT_TRUE(find<QPushButton>(d, "defaultButton")->isDefault());
    testing::saveScreenshot(d, "error_dialog");
    // Enter presses the default button, which here is Default, since this error allows it.
    QTest::keyClick(d, Qt::Key_Return);  // Enter presses the default button
  });
  errors::ErrorAnswer answer;
  {
    errors::TrailFrame outer("REPPRINT");
    errors::TrailFrame inner("REPLINE");
    // The frames are open while raise runs, and the dialog lists the innermost, REPLINE, first.
    answer = handler.raise(e);
  }
  EXPECT_EQ(answer, errors::ErrorAnswer::Default);
  EXPECT_EQ(ended, -1);

  // Opened in binary so the CR-LF endings the section names are matched with survive.
  std::ifstream in(log, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* section : {"Application\r\n", "Stack Calls\r\n", "System\r\n", "Variables in use\r\n",
                              "Linked RDDs\r\n", "DataBases in use\r\n", "Classes in use:\r\n",
                              "Memory Analysis\r\n", "   CPU type: ", "   Hardware memory: "}) {
    EXPECT_NE(text.str().find(section), std::string::npos) << section;
  }
}

// Answers Default at once and keeps the stack it was shown.
class DefaultingDialog final : public errors::ErrorDialog {
 public:
  // Keeps the stack, calls built as the real dialog does, and answers Default without showing
  // anything.
  std::optional<ErrorChoice> show(const errors::ErrorDialogContent& content,
                                  const std::function<void()>& built) override {
    stack = content.stack;
    built();
    return ErrorChoice::Default;
  }
  std::vector<std::string> stack;
};

void PROCSAVE1(const std::string& cTicket) {
  errors::TrailFrame trail("PROCSAVE1");
  // The log shows this parameter as Param 1 of type C with its value quoted.
  trail.param("cTicket", cTicket);
  throw std::runtime_error("the ticket table is full");
}

// A routine that fails under a screen's button: the log names the routine, the button and the
// screen, innermost first, though the routine's frame was left by the exception.
TEST_F(ErrorDialogTest, AFailureUnderAButtonIsLoggedWithTheRoutineTheButtonAndTheScreen) {
  QTemporaryDir dir;
  const std::string log = dir.filePath(QStringLiteral("Error.log")).toStdString();
  const auto clock = platform::clockFromEnvironment();
  DefaultingDialog answers;
  errors::ErrorHandler::Parts parts;
  parts.dialog = &answers;
  parts.logFile = log;
  parts.endProcess = [](int) {};
  errors::ErrorHandler handler(*clock, parts);
  // The handler is installed globally for the screen's run and removed after it, since it and its
  // dialog are locals of this test.
  errors::ERRORSYS(&handler);

  Dialog screen(text::th("  ส่วนบันทึกการชั่งรับซื้อเข้า"));
  // The callback throws; the handler logs the failure and answers Default, so the modal callback
  // goes on to END the screen.
  named(screen.button(text::th("&บันทึก"), [] { PROCSAVE1("000123"); }), "saveButton");
  screen.button(text::th("&ยกเลิก"), [&] { screen.END(); }).asCancel();
  testing::whenModal([&](QWidget* d) {
    find<QPushButton>(d, "saveButton")->click();
    screen.END();
  });
  screen.ACTIVATE();
  errors::ERRORSYS(nullptr);

  std::ifstream in(log, std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  const std::string expected[] = {
      "   Error description: Warning VEMBA/???  the ticket table is full\r\n",
      "   Called from: ErrorDialog_gui_test.cpp => PROCSAVE1(",
      "   Called from: Button.cpp => button " + text::th("&บันทึก") + "(",
      "   Called from: ErrorDialog_gui_test.cpp => " + text::th("  ส่วนบันทึกการชั่งรับซื้อเข้า") + "(",
      "     Param 1:    C    \"000123\"    // cTicket\r\n",
  };
  // at holds the last match position, so each piece must appear at or after the one before; a
  // missing piece leaves at unchanged.
  std::size_t at = 0;
  for (const std::string& piece : expected) {
    const auto found = text.find(piece);
    EXPECT_NE(found, std::string::npos) << "missing: " << text::toUtf8(piece) << "\n" << text::toUtf8(text);
    if (found != std::string::npos) {
      EXPECT_GE(found, at) << "out of order: " << text::toUtf8(piece);
      at = found;
    }
  }
  // Three frames reach the dialog: the routine, the button and the screen.
  ASSERT_EQ(answers.stack.size(), 3u);
}

}  // namespace
}  // namespace vemba::ui
