// The question before the program ends.

#include "base/Cp874.h"
#include "ui/Bitmap.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/Label.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {

using text::th;

bool FINISH(app::Services& services) {
  bool leave = false;
  ui::Dialog dialog(th("  ออกจากโปรแกรม"));
  dialog.setObjectName(QStringLiteral("finish"));
  dialog.stretch();
  dialog.bitmap(services.tablesFile("library\\goodbye.bmp"));
  dialog.stretch();
  dialog.newLine();
  dialog.label(th("คุณต้องการออกจากโปรแกรม")).centered().setSizePolicy(QSizePolicy::Expanding,
                                                                        QSizePolicy::Preferred);
  dialog.newLine();
  dialog.stretch();
  ui::Button& ok = dialog.button(th("&ตกลง"), [&] {
    leave = true;
    services.sounds.TSOUND(9, app::SoundMode::ToEnd);
    dialog.END();
  });
  ok.asDefault().sizeInDialogUnits(35, 12);
  ok.setObjectName(QStringLiteral("ok"));
  ui::Button& cancel = dialog.button(th("&ยกเลิก"), [&] { dialog.END(); });
  cancel.asCancel().sizeInDialogUnits(35, 12);
  cancel.setObjectName(QStringLiteral("cancel"));
  dialog.stretch();
  dialog.onInit([&] {
    services.sounds.TSOUND(8);
    ok.SETFOCUS();
  });
  dialog.ACTIVATE();
  return leave;
}

}  // namespace vemba::users
