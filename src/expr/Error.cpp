/*
 * Turns an Error into one line of text and into a Status: NotFound for the four unknown-name
 * kinds, Invalid for every other kind.
 */
#include "expr/Error.h"

namespace vemba::expr {

std::string Error::text() const {
  std::string out = description;
  if (!operation.empty()) out += ": \"" + operation + "\"";
  // position is a 0-based byte offset, so 20 is shown as column 21.
  out += " in expression \"" + expression + "\" at column " + std::to_string(position + 1);
  return out;
}

Status Error::toStatus() const {
  switch (kind) {
    case ErrorKind::UnknownName:
    case ErrorKind::UnknownAlias:
    case ErrorKind::UnknownField:
    case ErrorKind::UnknownFunction:
      return Status::error(StatusCode::NotFound, text());
    default:
      return Status::error(StatusCode::Invalid, text());
  }
}

}  // namespace vemba::expr
