#pragma once
// The screens of sign-in, exit, the notice, the rights editor and the password change. Each
// is a modal dialog on the program's base font; texts are CP874.

#include "storage/Table.h"
#include "app/Services.h"

namespace vemba::users {

// `PASSWC`: the sign-in dialog "  ส่วนการระบุชื่อผู้ใช้โปรแกรม" with the picture
// library\welcome.bmp (a click shows the notice), the user code (15 characters, upper case)
// and the hidden password (6 characters, upper case). "&ตกลง" signs in through USERCHK, or
// shows "ชื่อและรหัสผ่านไม่ถูกต้อง" and stays, as often as the user tries; "&ยกเลิก" (and Esc)
// gives up. Plays cue 1 when it opens, and sounds\loop1.wav in the background after a
// sign-in. True when a user signed in (`CUSER` not empty).
bool PASSWC(app::Services& services);

// `WELMESS`: shows `CDRV1` + "DocFile.TXT" in the dialog "  ประกาศ" (what is typed into the
// box is not kept) until "&กลับสู่โปรแกรม" or Esc. Without the file nothing happens. Always
// false.
bool WELMESS(app::Services& services);

// `FINISH`: the exit question "  ออกจากโปรแกรม" with the picture library\goodbye.bmp and
// "คุณต้องการออกจากโปรแกรม". Plays cue 8 when it opens; "&ตกลง" plays cue 9 to its end and
// answers true, "&ยกเลิก" (and Esc) false.
bool FINISH(app::Services& services);

// `TRUSTEE`: the rights editor for the current record of `employees` (the employee code
// table, open shared and standing on the employee): rights 1-13 and 14-26 in two columns, each a
// one-digit field checked by TRUSCHK (a digit above 6 shows the levels' legend and keeps the
// focus). "&ตกลง" stores the rights string (27-30 kept), "&ยกเลิก" leaves it.
void TRUSTEE(app::Services& services, storage::Table& employees);

// `PASSUSER`: the password change for the current record of `employees`: old, new and
// repeated password, hidden, none of them blank. "&ตกลง" makes the one attempt
// (PasswordChange::accept) and closes; "&ยกเลิก" closes.
void PASSUSER(app::Services& services, storage::Table& employees);

}  // namespace vemba::users
