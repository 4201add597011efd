/*
 * Implements the process's error handler. raise answers division by zero and sharing failures at
 * once; otherwise it builds the report, writes the log, fills the dialog content and maps the
 * chosen button to an answer or to ending the process. m_state records whether the handler is
 * building the report or the dialog, so an error raised from that work goes to failedInsideHandler
 * instead of recursing. ERRORSYS stores the handler in a file-level pointer that raiseError,
 * installedErrorSink and the terminate hook read.
 */
#include "errors/ErrorHandler.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>

#include "errors/ErrorReport.h"
#include "errors/ErrorText.h"
#include "errors/Trail.h"

namespace vemba::errors {
namespace {

ErrorHandler* g_installed = nullptr;  // set once at start by ERRORSYS

// _Exit skips destructors and atexit handlers, so the fflush is what gets buffered output written.
void endAtOnce(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

// Only errors that allow a default count. An Open error counts for DOS codes 32 and 5, which
// osCodeOf gives for EAGAIN, EBUSY, ETXTBSY and EACCES, EPERM, EROFS. An AppendLock error counts
// whatever its code.
bool isSharingFailure(const ErrorInfo& e) {
  if (!e.canDefault) return false;
  if (e.genCode == GenCode::Open) return e.osCode == 32 || e.osCode == 5;
  return e.genCode == GenCode::AppendLock;
}

// Right-aligns the line number in three columns: 7 becomes "  7"; wider numbers are kept whole.
std::string lineText(int line) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", line);
  return buf;
}

}  // namespace

// m_started is taken here, so the log's "Time from start" counts from the handler's construction.
ErrorHandler::ErrorHandler(const platform::Clock& clock, Parts parts)
    : m_clock(clock),
      m_parts(std::move(parts)), m_started(std::chrono::steady_clock::now()) {
  if (!m_parts.endProcess) m_parts.endProcess = endAtOnce;
  if (!m_parts.facts) m_parts.facts = [] { return SystemFacts{}; };
}

ErrorAnswer ErrorHandler::raise(const ErrorInfo& error) {
  // This check comes before the state check, so a division by zero answers Zero even during the
  // handler's own work.
  if (error.genCode == GenCode::ZeroDivision) return ErrorAnswer::Zero;
  if (isSharingFailure(error)) {
    if (m_sharingHook) m_sharingHook();
    return ErrorAnswer::Default;
  }
  // ShowingDialog is not in this test: an error raised while the dialog is up is handled as a new
  // error, and its dialog nests inside the first.
  if (m_state == State::BuildingReport || m_state == State::BuildingDialog) {
    return failedInsideHandler(error);
  }

  // Saved so that a nested raise restores the outer state when it returns.
  const State outer = m_state;
  m_state = State::BuildingReport;
  std::string report;
  try {
    // Records the line of the buildReport call, which the stop box text shows.
    m_buildLine = __LINE__ + 1;
    report = buildReport(error);
  } catch (const std::exception& e) {
    ErrorInfo inner;
    inner.subsystem = "ERRORSYS";
    inner.description = e.what();
    // A thrown exception becomes an ERRORSYS error with its what() as description, so it gets the
    // same stop box as an error raised while building.
    return failedInsideHandler(inner);
  }
  writeLog(report);

  ErrorDialogContent content;
  content.description = ERRORMESSAGE(error);
  content.stack = calledFromLines(readTrail());
  content.canRetry = error.canRetry;
  content.canDefault = error.canDefault;
  content.logFile = m_parts.logFile;

  m_state = State::BuildingDialog;
  // With no dialog, the choice stays Quit and the process ends.
  std::optional<ErrorChoice> choice = ErrorChoice::Quit;
  if (m_parts.dialog) {
    // The callback moves the state to ShowingDialog once the dialog stands, so later errors are no
    // longer treated as failures inside the handler.
    choice = m_parts.dialog->show(content, [this] { m_state = State::ShowingDialog; });
  }
  m_state = outer;
  if (!choice) return end(1);
  switch (*choice) {
    case ErrorChoice::Default:
      return ErrorAnswer::Default;
    case ErrorChoice::Retry:
      // Retry before the main loop runs ends the process.
      if (m_mainLoopRunning) return ErrorAnswer::Retry;
      return end(1);
    case ErrorChoice::Quit:
      break;
  }
  return end(1);
}

// Only a failure while building the report shows its text; one while building the dialog ends the
// process silently. The state returns to Idle, which matters only when a test's endProcess
// returns.
ErrorAnswer ErrorHandler::failedInsideHandler(const ErrorInfo& error) {
  if (m_state == State::BuildingReport) {
    const std::string text = ERRORMESSAGE(error) + " from Errorsys, line:" + lineText(m_buildLine);
    if (m_parts.messages) {
      m_parts.messages->stop(text);
    } else {
      std::fprintf(stderr, "%s\n", text.c_str());
    }
  }
  m_state = State::Idle;
  return end(1);
}

ErrorAnswer ErrorHandler::end(int code) {
  m_parts.endProcess(code);
  return ErrorAnswer::Default;  // only when a test's endProcess returns
}

// Without a table source, no tables are listed and the driver list is just DBFNTX.
std::string ErrorHandler::buildReport(const ErrorInfo& error) const {
  ErrorReportInput in;
  in.error = error;
  in.trail = readTrail();
  in.facts = m_parts.facts();
  if (m_parts.tables) {
    in.tables = m_parts.tables->openTables();
    in.drivers = m_parts.tables->drivers();
  } else {
    in.drivers = {"DBFNTX"};
  }
  // The report's date comes from the injected clock; the elapsed time comes from the steady clock,
  // so a change of the wall clock does not alter it.
  in.at = m_clock.now();
  in.sinceStart =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_started);
  return buildErrorLog(in);
}

void ErrorHandler::writeLog(const std::string& report) const {
  // Binary keeps the report's CR LF ends unchanged; trunc makes each report replace the last one.
  std::ofstream out(m_parts.logFile, std::ios::binary | std::ios::trunc);
  if (out) out << report;  // a log that cannot be written is skipped
}

// Touches neither m_state nor the dialog. Any exception from building or writing is swallowed, and
// the message still goes to stderr.
void ErrorHandler::reportFatal(const ErrorInfo& error) {
  try {
    writeLog(buildReport(error));
  } catch (...) {
    // Nothing more can be done for a process that is ending.
  }
  std::fprintf(stderr, "%s\n", ERRORMESSAGE(error).c_str());
}

// With nullptr, the function returns before setting a terminate hook, so a hook set earlier stays;
// it then finds no handler and only ends the process with code 1.
void ERRORSYS(ErrorHandler* handler) {
  g_installed = handler;
  if (!handler) return;
  std::set_terminate([] {
    ErrorInfo e;
    e.subsystem = "VEMBA";
    e.description = "unhandled exception";
    // The exception is rethrown only to read what() when it derives from std::exception; other
    // types keep "unhandled exception".
    if (auto current = std::current_exception()) {
      try {
        std::rethrow_exception(current);
      } catch (const std::exception& ex) {
        e.description = ex.what();
      } catch (...) {
      }
    }
    if (g_installed) g_installed->reportFatal(e);
    endAtOnce(1);
  });
}

ErrorAnswer raiseError(const ErrorInfo& error) {
  if (g_installed) return g_installed->raise(error);
  return error.genCode == GenCode::ZeroDivision ? ErrorAnswer::Zero : ErrorAnswer::Default;
}

ErrorSink* installedErrorSink() { return g_installed; }

}  // namespace vemba::errors
