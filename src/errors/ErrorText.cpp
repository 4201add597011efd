/*
 * Builds the one-line error text from the DOS code or "Warning", the subsystem and subcode, the
 * description, and then the file name or, when there is none, the operation.
 */
#include "errors/ErrorText.h"

namespace vemba::errors {

std::string ERRORMESSAGE(const ErrorInfo& error) {
  std::string text = error.osCode == 0 ? "Warning " : "(DOS Error " + std::to_string(error.osCode) + ") ";
  text += error.subsystem.empty() ? "???" : error.subsystem;
  text += error.subCode ? "/" + std::to_string(*error.subCode) : "/???";
  if (!error.description.empty()) text += "  " + error.description;
  // The file name wins: the operation shows only when the file name is empty.
  if (!error.fileName.empty()) {
    text += ": " + error.fileName;
  } else if (!error.operation.empty()) {
    text += ": " + error.operation;
  }
  return text;
}

}  // namespace vemba::errors
