#pragma once
// The rights string and the rights check. A rights string holds thirty characters; character n
// (from 1) is the signed-in user's level for right n, "0" (no access) to "6" (everything).
// Rights 1-26 guard the program's commands; 27-30 are carried along unchanged. A blank or any
// other non-digit reads as level 0, so a blank rights string refuses every command.

#include <array>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "app/Settings.h"
#include "base/Messages.h"

namespace vemba::users {

inline constexpr int kRightCount = 30;   // characters in a rights string
inline constexpr int kRightsInUse = 26;  // rights 1-26 guard commands
inline constexpr int kTopLevel = 6;

using app::rightLevel;  // the level of one right in a rights string

// `TRUSCHK`: whether one digit of the rights editor is a level, "0" to "6".
bool TRUSCHK(std::string_view digit);

// The thirty one-character values the rights editor starts from: each character of `trustee`
// that is not "0"-"6" (a blank, a letter, "7"…, or a position past its end) becomes "0".
std::array<std::string, kRightCount> editableRights(std::string_view trustee);
// The rights string the editor stores: the thirty values joined, each cut or padded to one
// character.
std::string joinRights(const std::array<std::string, kRightCount>& values);

// The label of right `right` (1-26) in the rights editor (CP874).
const std::string& rightLabel(int right);

// The seven lines of the levels' legend ("0 = ไม่มีอำนาจ" …), each padded with blanks to the
// width of the longest (CP874).
const std::array<std::string, kTopLevel + 1>& legendLines();

// `AUTHCHK`: the check every command makes before it opens.
class Access {
 public:
  // Both must outlive this object. The rights are read from the session's CTRUSTEE at each
  // check, so a change to the signed-in user's own rights counts from the next command.
  Access(const app::Session& session, Messages& messages)
      : m_session(session), m_messages(messages) {}

  // True when the signed-in user's level for `right` is at least `minimum`; otherwise shows
  // "คุณไม่มีอำนาจที่จะใช้คำสั่งนี้" titled "  ส่วนการกำหนดอำนาจ" and returns false.
  bool AUTHCHK(int right, int minimum = 1);

  // The signed-in user's level for `right`.
  int level(int right) const { return rightLevel(m_session.CTRUSTEE, right); }

 private:
  const app::Session& m_session;
  Messages& m_messages;
};

}  // namespace vemba::users
