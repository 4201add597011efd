/*
 * Tests ErrorHandler end to end with fake parts: a scripted dialog that records what it shows and
 * answers a set choice, one fake open table, fixed system facts, a fixed clock, and an endProcess
 * hook that records the exit code instead of ending the process. A raise first applies the
 * zero-division and sharing rules, then builds the log report, writes it to the log file when it
 * can, and shows the dialog. The dialog's answer, together with whether the main loop runs,
 * decides the returned ErrorAnswer or the process end. Trail frames opened by the tests supply the
 * stack and variables sections. buildErrorLog, programsRunning, defaultChoice and raiseError with
 * ERRORSYS are also checked on their own.
 */
#include "errors/ErrorHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "errors/ErrorReport.h"
#include "errors/Trail.h"
#include "base/RecordingMessages.h"
#include "support/TempFolder.h"

namespace vemba::errors {
namespace {

namespace fs = std::filesystem;

// Answers the dialog from a script and keeps what it was shown.
class ScriptedDialog final : public ErrorDialog {
 public:
  // The hook runs before built(), so a test can raise a nested error while the dialog is being
  // built. Returning nullopt tells the handler the dialog could not be built.
  std::optional<ErrorChoice> show(const ErrorDialogContent& content,
                                  const std::function<void()>& built) override {
    ++shown;
    last = content;
    if (whileBuilding) whileBuilding();
    if (!buildFails) built();
    if (buildFails) return std::nullopt;
    return answer;
  }
  ErrorChoice answer = ErrorChoice::Quit;
  bool buildFails = false;
  std::function<void()> whileBuilding;
  int shown = 0;
  ErrorDialogContent last;
};

// Lists one open table with two indexes and a relation. Setting fails makes the listing throw,
// which lets a test fail the building of the report itself.
class OneTable final : public OpenTables {
 public:
  std::vector<OpenTableInfo> openTables() const override {
    if (fails) throw std::runtime_error("table list unreadable");
    OpenTableInfo t;
    t.area = 1;
    t.selected = true;
    t.alias = "WDATA";
    t.recNo = 12;
    t.recCount = 1500;
    // The index flagged true is the one the log marks with "=>"; the other is listed without the
    // arrow.
    t.indexes = {{"TICKET", "WDATA1", true}, {"DTOS(DATE)+TICKET", "WDATA2", false}};
    t.relations = {{"CODE", "COMPANY"}};
    return {t};
  }
  bool fails = false;
};

class ErrorHandlerTest : public ::testing::Test {
 protected:
  // 6 * 3600 + 30 * 60 seconds is 06:30:00, the time the log's "Error occurred at" line shows.
  ErrorHandlerTest()
      : clock(DateTime{*Date::fromYmd(2026, 3, 2), 6 * 3600 + 30 * 60}) {}

  // The fixture's dialog, messages and tables are shared by every handler made here, so tests that
  // make several handlers reset the dialog's counters themselves.
  ErrorHandler makeHandler() {
    ErrorHandler::Parts parts;
    parts.dialog = &dialog;
    parts.messages = &messages;
    parts.tables = &tables;
    parts.logFile = dir / "Error.log";
    // Fixed facts keep the log's lines predictable: a programSize of 1234567 is printed as
    // "1,234,567", and two running programs give "Total applications running: 2".
    parts.facts = [] {
      SystemFacts f;
      f.programPath = "/usr/bin/vemba";
      f.programSize = 1234567;
      f.programBits = 64;
      f.cpuName = "Test CPU";
      f.cpuMhz = 2400;
      f.memoryMb = 8000;
      f.programsRunning = {"bash", "vemba"};
      return f;
    };
    // Records the code so the test can see whether the handler would end the process; -1 means it
    // did not.
    parts.endProcess = [this](int code) { ended = code; };
    return ErrorHandler(clock, parts);
  }

  std::string log() const {
    // Read in binary so the CR LF line ends survive for the check that every line has them.
    std::ifstream in(dir / "Error.log", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A report formula that names a field the table does not have.
  static ErrorInfo failingFormula() {
    // Both retry and default are offered, so defaultChoice gives Quit, and the two args fill the
    // log's Args section.
    ErrorInfo e;
    e.genCode = GenCode::NoVariable;
    e.subsystem = "EXPR";
    e.subCode = 1003;
    e.description = "Variable does not exist";
    e.operation = "NETT";
    e.args = {{'C', "\"NETT\""}, {'N', "2"}};
    e.canRetry = true;
    e.canDefault = true;
    return e;
  }

  ErrorAnswer raiseInRoutine(ErrorHandler& handler, const ErrorInfo& e) {
    // The open frame gives the report one routine with a param and a local, for the Stack Calls
    // and Variables in use sections.
    TrailFrame trail("REPLINE");
    const std::string cField = "NETT";
    const double nLine = 12;
    trail.param("cField", cField).local("nLine", nLine);
    return handler.raise(e);
  }

  ::vemba::testing::TempFolder folder{"vemba-errors"};
  const fs::path& dir = folder.path();
  platform::FixedClock clock;
  ScriptedDialog dialog;
  RecordingMessages messages;
  OneTable tables;
  int ended = -1;
};

// A division by zero is answered with Zero at once: no dialog is shown and no log file is created.
TEST_F(ErrorHandlerTest, DivisionByZeroGivesZeroQuietly) {
  ErrorHandler handler = makeHandler();
  ErrorInfo e;
  e.genCode = GenCode::ZeroDivision;
  e.operation = "/";
  EXPECT_EQ(handler.raise(e), ErrorAnswer::Zero);
  EXPECT_EQ(dialog.shown, 0);
  EXPECT_FALSE(fs::exists(dir / "Error.log"));
}

TEST_F(ErrorHandlerTest, SharingFailuresAreAbsorbedAsFailedOpensAndAppends) {
  struct Case {
    GenCode code;
    int os;
    bool canDefault;
    bool absorbed;
  };
  // Open with OS code 32 or 5, and AppendLock, are absorbed only when a default is allowed: the
  // sharing callback fires and no dialog appears. OS code 2, or no default, shows the dialog
  // instead. Both paths return Default.
  const Case cases[] = {
      {GenCode::Open, 32, true, true},         {GenCode::Open, 5, true, true},
      {GenCode::AppendLock, 0, true, true},    {GenCode::Open, 2, true, false},
      {GenCode::Open, 32, false, false},       {GenCode::AppendLock, 0, false, false},
  };
  for (const auto& c : cases) {
    ErrorHandler handler = makeHandler();
    int flagged = 0;
    handler.onSharingFailure([&] { ++flagged; });
    // The dialog outlives each handler, so its count and answer are reset for every case.
    dialog.shown = 0;
    dialog.answer = ErrorChoice::Default;
    ErrorInfo e;
    e.genCode = c.code;
    e.osCode = c.os;
    e.canDefault = c.canDefault;
    e.fileName = "WDATA1.DBF";
    EXPECT_EQ(handler.raise(e), ErrorAnswer::Default);
    EXPECT_EQ(flagged, c.absorbed ? 1 : 0) << static_cast<int>(c.code) << " " << c.os;
    EXPECT_EQ(dialog.shown, c.absorbed ? 0 : 1) << static_cast<int>(c.code) << " " << c.os;
  }
}

TEST_F(ErrorHandlerTest, AFailingFormulaWritesEverySectionOfTheLog) {
  ErrorHandler handler = makeHandler();
  dialog.answer = ErrorChoice::Default;
  EXPECT_EQ(raiseInRoutine(handler, failingFormula()), ErrorAnswer::Default);

  const std::string text = log();
  ASSERT_FALSE(text.empty());
  for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
    ASSERT_GT(i, 0u);
    ASSERT_EQ(text[i - 1], '\r') << "every line ends in CR LF";
  }
  // Only fixed prefixes are given where the value varies, such as the elapsed time since start and
  // the compiler version.
  const char* expected[] = {
      "Application\r\n===========\r\n",
      "   Path and name: /usr/bin/vemba (64 bits)\r\n",
      "   Size: 1,234,567 bytes\r\n",
      "   Time from start: 00:00:",
      "   Error occurred at: 02/03/2026, 06:30:00\r\n",
      "   Error description: Warning EXPR/1003  Variable does not exist: NETT\r\n",
      "   Args:\r\n     [1] = C   \"NETT\"\r\n     [2] = N   2\r\n",
      "Stack Calls\r\n===========\r\n   Called from: ErrorHandler_test.cpp => REPLINE(",
      "System\r\n======\r\n   CPU type: Test CPU 2400 Mhz\r\n   Hardware memory: 8000 megs\r\n",
      "   Compiler version: ",
      "   Total applications running: 2\r\n",
      "Variables in use\r\n================\r\n   REPLINE\r\n"
      "     Param 1:    C    \"NETT\"    // cField\r\n"
      "     Local 1:    N    12    // nLine\r\n",
      "Linked RDDs\r\n===========\r\n   DBFNTX\r\n",
      "DataBases in use\r\n================\r\n",
      "  1:    => WDATA           RddName: DBFNTX\r\n",
      "     RecNo    RecCount    BOF   EOF\r\n        12        1500    .F.   .F.\r\n",
      "     Indexes in use\r\n        => TICKET",
      "WDATA1\r\n           DTOS(DATE)+TICKET",
      "     Relations in use\r\n        TO CODE INTO COMPANY\r\n",
      "Classes in use:\r\n",
      "Memory Analysis\r\n===============\r\n   Dynamic memory consume:\r\n      Actual  Value: ",
      "      Highest Value: ",
  };
  // Each piece must be found at or after the previous one, which checks the order of the sections
  // as well as their text.
  std::size_t at = 0;
  for (const char* piece : expected) {
    const auto found = text.find(piece);
    EXPECT_NE(found, std::string::npos) << "missing: " << piece << "\n" << text;
    if (found != std::string::npos) {
      EXPECT_GE(found, at) << "out of order: " << piece;
      at = found;
    }
  }
  // The dialog shows the same error and stack.
  EXPECT_EQ(dialog.last.description, "Warning EXPR/1003  Variable does not exist: NETT");
  ASSERT_EQ(dialog.last.stack.size(), 1u);
  EXPECT_EQ(dialog.last.stack[0].rfind("Called from: ErrorHandler_test.cpp => REPLINE(", 0), 0u);
  EXPECT_TRUE(dialog.last.canRetry);
  EXPECT_TRUE(dialog.last.canDefault);
  EXPECT_EQ(dialog.last.logFile, dir / "Error.log");
}

// A routine that fails by exception deep inside a screen: the handler is reached where the
// exception is caught, after the routine's frame has closed.
void saveTicket(const std::string& cTicket) {
  // trail.at(__LINE__ + 1) records the line of the throw, so the report points at the failing
  // statement.
  TrailFrame trail("PROCSAVE1");
  trail.param("cTicket", cTicket);
  const double nNet = 12340;
  trail.local("nNet", nNet);
  trail.at(__LINE__ + 1);
  throw std::runtime_error("disk full");
}

ErrorInfo fromException(const std::exception& ex) {
  ErrorInfo e;
  e.subsystem = "VEMBA";
  e.description = ex.what();
  e.canDefault = true;
  return e;
}

TEST_F(ErrorHandlerTest, AnExceptionIsLoggedWithTheRoutinesItLeftAndTheTablesOpenNow) {
  // This handler has no messages, no tables and no endProcess hook; the table list is registered
  // only later, through setOpenTables.
  ErrorHandler::Parts parts;
  parts.dialog = &dialog;
  parts.logFile = dir / "Error.log";
  parts.facts = [] { return SystemFacts{}; };
  ErrorHandler handler(clock, parts);
  dialog.answer = ErrorChoice::Default;
  handler.setOpenTables(&tables);  // registered after start, as the table session is
  {
    TrailFrame screen("TRKPROC1");
    try {
      saveTicket("000123");
    } catch (const std::exception& ex) {
      // raise runs after saveTicket's frame has been destroyed, yet the report still lists
      // PROCSAVE1 with its param, innermost first, above TRKPROC1.
      EXPECT_EQ(handler.raise(fromException(ex)), ErrorAnswer::Default);
    }
  }
  const std::string text = log();
  const char* expected[] = {
      "   Error description: Warning VEMBA/???  disk full\r\n",
      "   Called from: ErrorHandler_test.cpp => PROCSAVE1(",
      "   Called from: ErrorHandler_test.cpp => TRKPROC1(",
      "Variables in use\r\n================\r\n   PROCSAVE1\r\n"
      "     Param 1:    C    \"000123\"    // cTicket\r\n   TRKPROC1\r\n",
      "  1:    => WDATA           RddName: DBFNTX\r\n",
  };
  std::size_t at = 0;
  for (const char* piece : expected) {
    const auto found = text.find(piece);
    EXPECT_NE(found, std::string::npos) << "missing: " << piece << "\n" << text;
    if (found != std::string::npos) {
      EXPECT_GE(found, at) << "out of order: " << piece;
      at = found;
    }
  }
  EXPECT_EQ(text.find("nNet"), std::string::npos) << "a local of an unwound routine is gone";
  ASSERT_EQ(dialog.last.stack.size(), 2u);
  EXPECT_NE(dialog.last.stack[0].find("=> PROCSAVE1("), std::string::npos);

  // The next error, once the program has moved on, does not show the old routine.
  { TrailFrame next("TRKPROC2"); }
  // With the table list unregistered, the next report lists no open tables.
  handler.setOpenTables(nullptr);
  {
    TrailFrame screen("TRKPROC1");
    EXPECT_EQ(handler.raise(failingFormula()), ErrorAnswer::Default);
  }
  // The earlier log named PROCSAVE1 and this one does not, so each report replaces the log file
  // rather than adding to it.
  EXPECT_EQ(log().find("PROCSAVE1"), std::string::npos) << log();
  EXPECT_EQ(log().find("WDATA"), std::string::npos);
}

TEST_F(ErrorHandlerTest, TheProgramsSizeFitsItsLine) {
  // The sizes include 3,221,225,472, which is beyond the range of a signed 32-bit int, so the
  // grouping must hold past that range.
  ErrorReportInput in;
  for (const auto& [size, line] : {std::pair<std::uintmax_t, const char*>{1234567, "   Size: 1,234,567 bytes\r\n"},
                                   {49152000, "   Size: 49,152,000 bytes\r\n"},
                                   {3221225472u, "   Size: 3,221,225,472 bytes\r\n"}}) {
    in.facts.programSize = size;
    EXPECT_NE(buildErrorLog(in).find(line), std::string::npos) << line;
  }
}

// Kernel threads have no command line; other users' programs are not this user's.
TEST(SystemFacts, ProgramsRunningAreThisUsersProgramsOnly) {
  // A fake /proc tree: two bash processes must count as one program, the result comes sorted
  // rather than in pid order, and the non-numeric "self" entry is skipped.
  const ::vemba::testing::TempFolder folder("vemba-proc");
  const fs::path& proc = folder.path();
  auto process = [&](const char* pid, const char* name, int uid, const std::string& cmdline) {
    const fs::path p = proc / pid;
    fs::create_directories(p);
    std::ofstream(p / "comm") << name << "\n";
    std::ofstream(p / "status") << "Name:\t" << name << "\nUid:\t" << uid << "\t" << uid << "\t" << uid
                                << "\t" << uid << "\n";
    std::ofstream(p / "cmdline", std::ios::binary) << cmdline;
  };
  process("2", "kthreadd", 1000, "");
  process("15", "ksoftirqd/0", 1000, "");
  // The length 25 keeps the embedded NULs that separate arguments in a real cmdline file.
  process("300", "vemba", 1000, std::string("/usr/bin/vemba\0VEMBA.INI\0", 25));
  process("301", "bash", 1000, std::string("bash\0", 5));
  process("302", "bash", 1000, std::string("bash\0", 5));
  process("400", "sshd", 0, std::string("sshd\0", 5));
  fs::create_directories(proc / "self");
  EXPECT_EQ(programsRunning(proc, 1000), (std::vector<std::string>{"bash", "vemba"}));
}

TEST_F(ErrorHandlerTest, TheDialogsButtonsDecideWhatHappens) {
  struct Case {
    ErrorChoice choice;
    bool mainLoopRunning;
    ErrorAnswer answer;
    int exitCode;  // -1: the process goes on
  };
  // Retry is honoured only while the main loop runs. Otherwise, and for Quit, the handler calls
  // endProcess(1); because the hook only records the code, raise still returns Default.
  const Case cases[] = {
      {ErrorChoice::Default, false, ErrorAnswer::Default, -1},
      {ErrorChoice::Retry, true, ErrorAnswer::Retry, -1},
      {ErrorChoice::Retry, false, ErrorAnswer::Default, 1},  // before the main window runs: ends
      {ErrorChoice::Quit, true, ErrorAnswer::Default, 1},
  };
  for (const auto& c : cases) {
    ErrorHandler handler = makeHandler();
    handler.setMainLoopRunning(c.mainLoopRunning);
    ended = -1;
    dialog.answer = c.choice;
    EXPECT_EQ(handler.raise(failingFormula()), c.answer);
    EXPECT_EQ(ended, c.exitCode);
  }
}

// A choice is made the default only when it is the single way on offer; with both or neither, Quit
// is.
TEST(ErrorDialogRules, QuitIsTheDefaultUnlessExactlyOneOfRetryAndDefaultIsOffered) {
  EXPECT_EQ(defaultChoice(false, false), ErrorChoice::Quit);
  EXPECT_EQ(defaultChoice(true, true), ErrorChoice::Quit);
  EXPECT_EQ(defaultChoice(true, false), ErrorChoice::Retry);
  EXPECT_EQ(defaultChoice(false, true), ErrorChoice::Default);
}

// A dialog that cannot be built ends the process with code 1 and shows no message box. An error
// raised while a dialog is being built also ends with 1.
TEST_F(ErrorHandlerTest, AnErrorWhileTheDialogIsBuiltEndsTheProcessWithCodeOne) {
  {
    ErrorHandler handler = makeHandler();
    dialog.buildFails = true;
    handler.raise(failingFormula());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(messages.shown().empty());
  }
  {
    ErrorHandler handler = makeHandler();
    dialog.buildFails = false;
    dialog.answer = ErrorChoice::Default;
    dialog.shown = 0;
    ended = -1;
    int inner = -1;
    dialog.whileBuilding = [&] {
      handler.raise(failingFormula());
      inner = ended;
    };
    handler.raise(failingFormula());
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(dialog.shown, 1) << "the nested error shows no second dialog";
  }
}

TEST_F(ErrorHandlerTest, AnErrorWhileTheReportIsBuiltShowsAStopBoxAndEnds) {
  // The throw from the table listing happens while the report is built, so no dialog appears: a
  // Stop box carries the exception's text, "from Errorsys, line:" and the line number, and the
  // process ends with 1.
  ErrorHandler handler = makeHandler();
  tables.fails = true;
  handler.raise(failingFormula());
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(dialog.shown, 0);
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->kind, MessageKind::Stop);
  const std::string& text = messages.last()->text;
  EXPECT_NE(text.find("table list unreadable from Errorsys, line:"), std::string::npos) << text;
  // Counts the characters after "line:"; for example, "line:123" gives 8 - 0 - 5 = 3.
  EXPECT_EQ(text.size() - text.find("line:") - 5, 3u) << "the line number takes three characters";
}

TEST_F(ErrorHandlerTest, ALogThatCannotBeWrittenIsSkipped) {
  ErrorHandler::Parts parts;
  parts.dialog = &dialog;
  // The folder does not exist, so the log cannot be written. The dialog is still shown and the
  // process goes on.
  parts.logFile = dir / "missing-folder" / "Error.log";
  parts.endProcess = [this](int code) { ended = code; };
  ErrorHandler handler(clock, parts);
  dialog.answer = ErrorChoice::Default;
  EXPECT_EQ(handler.raise(failingFormula()), ErrorAnswer::Default);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(ended, -1);
}

TEST_F(ErrorHandlerTest, TheInstalledHandlerIsReachedFromAnywhere) {
  ErrorInfo zero;
  zero.genCode = GenCode::ZeroDivision;
  // With no handler installed, zero division still gives Zero and any other error gives Default,
  // without a dialog.
  EXPECT_EQ(raiseError(zero), ErrorAnswer::Zero);  // none installed
  EXPECT_EQ(raiseError(failingFormula()), ErrorAnswer::Default);

  ErrorHandler handler = makeHandler();
  // ERRORSYS installs the handler as the target of raiseError; it is removed again before the
  // handler goes out of scope.
  ERRORSYS(&handler);
  dialog.answer = ErrorChoice::Default;
  EXPECT_EQ(raiseError(failingFormula()), ErrorAnswer::Default);
  EXPECT_EQ(dialog.shown, 1);
  EXPECT_EQ(installedErrorSink(), &handler);
  ERRORSYS(nullptr);
  EXPECT_EQ(installedErrorSink(), nullptr);
}

}  // namespace
}  // namespace vemba::errors
