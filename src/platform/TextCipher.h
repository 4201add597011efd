#pragma once
// `ENCRYPT` / `DECRYPT`: the reversible text cipher used for stored passwords. It keeps the
// text's length and maps printable CP874 characters to printable CP874 characters, so an
// enciphered password fits its field and survives any tool that copies the table. It hides a
// password from a casual look at the file; it is not meant to stand against a determined
// attacker who has the program.

#include <string>
#include <string_view>

namespace vemba::platform {

// Enciphers with the built-in key. Bytes outside the printable set pass through unchanged.
std::string ENCRYPT(std::string_view plain);
// The inverse of ENCRYPT: DECRYPT(ENCRYPT(t)) == t for every t.
std::string DECRYPT(std::string_view cipher);

}  // namespace vemba::platform
