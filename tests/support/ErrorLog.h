#pragma once
// Raises one run-time error through a handler that writes `logFile` and lists `tables`, and
// returns the log's text: what tests of the error log's "DataBases in use" read.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "errors/ErrorHandler.h"
#include "platform/Clock.h"

namespace vemba::testing {

inline std::string raiseIntoErrorLog(const platform::Clock& clock, const errors::OpenTables& tables,
                                     const std::filesystem::path& logFile) {
  errors::ErrorHandler::Parts parts;
  parts.tables = &tables;
  parts.logFile = logFile;
  parts.endProcess = [](int) {};
  errors::ErrorHandler handler(clock, parts);
  errors::ErrorInfo e;
  e.genCode = errors::GenCode::NoVariable;
  e.subsystem = "EXPR";
  e.description = "Variable does not exist";
  e.operation = "NETT";
  handler.raise(e);
  std::ifstream in(logFile, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vemba::testing
