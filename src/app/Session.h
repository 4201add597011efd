#pragma once
// Who is signed in and what is due, from sign-in to the end of the program: the signed-in
// user's code `CUSER` (trimmed, empty until sign-in) and rights string `CTRUSTEE`, and
// `CNEEDCALC`, set when the daily summary must be recomputed. One Session is made at start-up
// and reached through the program's services (app::Services::session) by whoever checks rights
// or stamps the user on a record; the formula language reads the same three values by name.

#include <string>
#include <string_view>

#include "expr/Variables.h"

namespace vemba::app {

struct Session {
  std::string CUSER;
  std::string CTRUSTEE;
  bool CNEEDCALC = false;

  bool signedIn() const { return !CUSER.empty(); }
};

// The level of right `right` (1-based) in the rights string `trustee`: the digit there, 0 for a
// blank, a non-digit or a position past the end of the text. A digit above 6 reads as written.
int rightLevel(std::string_view trustee, int right);

// Links `CUSER`, `CTRUSTEE` and `CNEEDCALC` into `scope`. `session` must outlive the scope's use.
void publishSession(Session& session, expr::Variables& scope);

}  // namespace vemba::app
