// The sign-in dialog and the notice shown from its picture.

#include <fstream>
#include <iterator>

#include "base/Cp874.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "ui/MultiLineEdit.h"
#include "users/SignIn.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {

using text::th;

bool PASSWC(app::Services& services) {
  // The buffers start as blanks at the widths of the stored fields: 15 for the code and 6 for the
  // password.
  std::string code(kCodeWidth, ' ');
  std::string password(kPasswordWidth, ' ');

  ui::Dialog dialog(th("  ส่วนการระบุชื่อผู้ใช้โปรแกรม"));
  dialog.setObjectName(QStringLiteral("signIn"));
  dialog.stretch();
  ui::Bitmap& welcome = dialog.bitmap(services.tablesFile("library\\welcome.bmp"));
  welcome.setObjectName(QStringLiteral("welcome"));
  // The click position is ignored; any click shows the notice.
  welcome.onClick([&services](int, int) { WELMESS(services); });
  dialog.stretch();

  ui::LabelColumn captions(dialog);
  captions.line(th("ผู้ใช้โปรแกรม"));
  ui::EditField& codeField = dialog.field(ui::bind(code), "@!");
  codeField.setObjectName(QStringLiteral("userCode"));
  dialog.stretch();
  captions.line(th("รหัสผ่าน"));
  ui::EditField& passwordField = dialog.field(ui::bind(password), "!!!!!!");
  passwordField.password().setObjectName(QStringLiteral("password"));
  dialog.stretch();

  // USERCHK gets the blank-padded buffers. On failure the password is selected, so retyping
  // replaces it, and returning false keeps the dialog open.
  dialog.okCancel([&] {
    if (USERCHK(services, code, password)) return true;
    services.messages.alert(th("ชื่อและรหัสผ่านไม่ถูกต้อง"), th("ส่วนบันทึกรหัสผ่าน"));
    passwordField.SETFOCUS();
    passwordField.selectAll();
    return false;
  });

  dialog.onInit([&] {
    services.sounds.TSOUND(1);
    codeField.SETFOCUS();
  });
  dialog.ACTIVATE();

  // The answer comes from CUSER, which USERCHK sets on a successful sign-in, not from
  // dialog.accepted().
  if (services.session.CUSER.empty()) return false;
  services.sounds.play("loop1.wav", app::SoundMode::Background);
  return true;
}

bool WELMESS(app::Services& services) {
  // The whole file is read in binary. A file that cannot be opened returns false with no dialog.
  std::ifstream in(services.tablesFile("DocFile.TXT"), std::ios::binary);
  if (!in) return false;
  std::string notice((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  ui::Dialog dialog(th("  ประกาศ"), 520, 380);
  dialog.setObjectName(QStringLiteral("notice"));
  // The text box edits only the local copy, so nothing typed is saved.
  dialog.multiLineEdit(ui::bind(notice)).setObjectName(QStringLiteral("noticeText"));
  dialog.newLine();
  dialog.stretch();
  dialog.button(th("&กลับสู่โปรแกรม"), [&] { dialog.END(); }).asCancel().asDefault();
  dialog.stretch();
  dialog.ACTIVATE();
  return false;
}

}  // namespace vemba::users
