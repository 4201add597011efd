/*
 * Reads one right's level from the rights string and links the session's values into the formula
 * scope.
 */
#include "app/Session.h"

namespace vemba::app {

int rightLevel(std::string_view trustee, int right) {
  // With trustee "35" and right 2, the character is '5' and the level is 5; a right of 0 gives 0.
  if (right < 1 || static_cast<std::size_t>(right) > trustee.size()) return 0;
  const char c = trustee[static_cast<std::size_t>(right - 1)];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

void publishSession(Session& s, expr::Variables& scope) {
  scope.link("CUSER", &s.CUSER);
  scope.link("CTRUSTEE", &s.CTRUSTEE);
  scope.link("CNEEDCALC", &s.CNEEDCALC);
}

}  // namespace vemba::app
