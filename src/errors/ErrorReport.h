#pragma once
// The text of "Error.log": the sections Application, Stack Calls, System, Variables in use,
// Linked RDDs, DataBases in use, Classes in use and Memory Analysis, each headed by its name
// and a line of "=", with CR LF line ends. CP874, like every text of the program.

#include <chrono>
#include <string>
#include <vector>

#include "errors/ErrorSink.h"
#include "errors/OpenTables.h"
#include "errors/SystemFacts.h"
#include "errors/Trail.h"
#include "base/Date.h"

namespace vemba::errors {

struct ErrorReportInput {
  ErrorInfo error;
  std::vector<TrailSnapshot> trail;  // innermost first
  SystemFacts facts;
  std::vector<OpenTableInfo> tables;
  std::vector<std::string> drivers;
  DateTime at;                        // when the error occurred
  std::chrono::seconds sinceStart{0};
};

std::string buildErrorLog(const ErrorReportInput& input);

// The "Called from" lines of the trail, innermost first:
// "Called from: Save.cpp => PROCSAVE1(120)".
std::vector<std::string> calledFromLines(const std::vector<TrailSnapshot>& trail);

}  // namespace vemba::errors
