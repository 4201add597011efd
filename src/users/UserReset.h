#pragma once
// Resetting a user's password (and rights) from the yard's own machine, without signing in:
// the way back in when nobody can sign in with the right to set passwords and rights. The
// employee's record gets the new password, the new rights when given, and loses its deletion
// mark (a marked employee cannot sign in); every change is written to the audit trail.

#include <optional>
#include <string>

#include "base/Status.h"
#include "app/Services.h"

namespace vemba::users {

struct UserResetRequest {
  std::string code;                   // CP874, the employee's code (case ignored)
  std::string password;               // CP874, one to six characters; stored upper case
  std::optional<std::string> rights;  // digits "0"-"6", one per right from right 1; the
                                      // rights after the last digit given keep their levels
  std::string staff;                  // who made the change, for the audit trail's STAFF
};

// What a reset changed, for the caller to report.
struct UserResetDone {
  std::string code;     // as stored, trimmed
  std::string rights;   // the rights string stored now
  bool recalled = false;  // the deletion mark was taken away
};

// Applies the request to the employee table in `CDRV1` and writes one audit row per change to
// the audit table in `dataFolder` (the password row names no password). Fails, changing
// nothing, when the request is malformed, the employee is not found, either table cannot be
// opened, or the rights given would leave nobody who signs in with level 6 for right 16.
Result<UserResetDone> resetUser(app::Services& services, const std::filesystem::path& dataFolder,
                                const UserResetRequest& request);

}  // namespace vemba::users
