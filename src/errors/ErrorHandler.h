#pragma once
// The program's one run-time error handler, installed first at start (`ERRORSYS`). For each
// error raised through it:
// - a division by zero answers Zero, quietly;
// - a sharing failure (an open refused with code 32 or 5, an append refused by the append lock,
//   when the error allows a default) calls the sharing hook and answers Default, quietly;
// - any other error writes the diagnostic report to the log file ("Error.log", rewritten each
//   time; a log that cannot be written is skipped) and shows the error dialog. "&Quit" or
//   closing the dialog ends the process with exit code 1; "&Default" answers Default; "&Retry"
//   answers Retry once the main window's event loop runs, and before that ends the process.
// An error raised while the dialog is being built ends the process with exit code 1; one raised
// (or thrown) while the report is being built is shown in a stop box with " from Errorsys,
// line:" and ends the process.

#include <chrono>
#include <filesystem>
#include <functional>

#include "errors/ErrorDialog.h"
#include "errors/ErrorSink.h"
#include "errors/OpenTables.h"
#include "errors/SystemFacts.h"
#include "base/Messages.h"
#include "platform/Clock.h"

namespace vemba::errors {

class ErrorHandler final : public ErrorSink {
 public:
  struct Parts {
    ErrorDialog* dialog = nullptr;           // none: every reported error is a Quit
    Messages* messages = nullptr;            // the stop box; none: the text goes to stderr
    const OpenTables* tables = nullptr;      // none: no tables are listed
    std::filesystem::path logFile = "Error.log";
    std::function<SystemFacts()> facts = readSystemFacts;
    // Ends the process with the exit code; the default flushes output and ends at once (window
    // resources go with the process). Must not return, except in tests: raise then answers
    // Default.
    std::function<void(int)> endProcess;
  };

  // `clock` dates each report ("now" of the log and the dialog); it must outlive the handler.
  ErrorHandler(const platform::Clock& clock, Parts parts);

  ErrorAnswer raise(const ErrorInfo& error) override;

  // Start-up calls this when the main window's event loop starts (and false when it ends).
  void setMainLoopRunning(bool running) { m_mainLoopRunning = running; }

  // The open tables the report lists ("DataBases in use"); whoever keeps the program's open
  // tables registers them here once they exist. nullptr: no tables are listed. REQUIRES: the
  // source outlives the handler or is unregistered first.
  void setOpenTables(const OpenTables* tables) { m_parts.tables = tables; }

  // Called for each absorbed sharing failure (the "last operation failed by sharing" flag).
  void onSharingFailure(std::function<void()> hook) { m_sharingHook = std::move(hook); }

  // Writes the report of an error that the program cannot survive (an exception nobody
  // caught), without the dialog.
  void reportFatal(const ErrorInfo& error);

 private:
  enum class State { Idle, BuildingReport, BuildingDialog, ShowingDialog };

  std::string buildReport(const ErrorInfo& error) const;
  void writeLog(const std::string& report) const;
  ErrorAnswer failedInsideHandler(const ErrorInfo& error);
  ErrorAnswer end(int code);

  const platform::Clock& m_clock;
  Parts m_parts;
  std::chrono::steady_clock::time_point m_started;
  State m_state = State::Idle;
  int m_buildLine = 0;  // the handler line that was building the report
  bool m_mainLoopRunning = false;
  std::function<void()> m_sharingHook;
};

// `ERRORSYS`: makes `handler` the process's handler (reached through raiseError) and reports an
// exception that nobody caught before the process ends. nullptr removes it.
void ERRORSYS(ErrorHandler* handler);

// Raises through the installed handler; without one, answers Zero for a division by zero and
// Default otherwise.
ErrorAnswer raiseError(const ErrorInfo& error);

// The installed handler as a sink, or nullptr.
ErrorSink* installedErrorSink();

}  // namespace vemba::errors
