#pragma once
// The credentials check behind the sign-in dialog, and the password as it is typed and stored.

#include <string>
#include <string_view>

#include "app/Services.h"

namespace vemba::users {

inline constexpr std::size_t kCodeWidth = 15;     // the employee code, `CODE`
inline constexpr std::size_t kPasswordWidth = 6;  // the password, `PASS_W`

// A password as it is compared and stored: upper case, cut or padded with blanks to six
// characters ("ab" → "AB    ").
std::string passwordText(std::string_view typed);

// `USERCHK`: opens `Employee` shared from `CDRV1` with its index on the code (its open
// message on failure), seeks the code in upper case and, when the record is there, is not
// marked deleted and ENCRYPT of the password in upper case equals its `PASS_W`, makes it the
// signed-in user (`CUSER` its code trimmed, `CTRUSTEE` its rights string). The table is closed
// again either way. False when the pair does not hold or the table cannot be opened.
bool USERCHK(app::Services& services, std::string_view code, std::string_view password);

}  // namespace vemba::users
