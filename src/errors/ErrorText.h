#pragma once
// `ERRORMESSAGE`: the one-line text of an error, as the error dialog and the log show it:
// "(DOS Error 2) DBFNTX/1001  Open error: WDATA1.DBF", "Warning EXPR/???  Unknown field: NETT".

#include <string>

#include "errors/ErrorSink.h"

namespace vemba::errors {

std::string ERRORMESSAGE(const ErrorInfo& error);

}  // namespace vemba::errors
