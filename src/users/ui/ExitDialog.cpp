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
  ui::Dialog dialog(th("  ออกจากโปรแกรม"));
  dialog.setObjectName(QStringLiteral("finish"));
  // The stretches on either side centre the goodbye picture on its line.
  dialog.stretch();
  dialog.bitmap(services.tablesFile("library\\goodbye.bmp"));
  dialog.stretch();
  dialog.newLine();
  dialog.label(th("คุณต้องการออกจากโปรแกรม")).centered().setSizePolicy(QSizePolicy::Expanding,
                                                                        QSizePolicy::Preferred);
  // The accept handler returns true after the cue. The dialog then closes accepted, and that is
  // FINISH's answer.
  ui::Button& ok = dialog.okCancel([&] {
    services.sounds.TSOUND(9, app::SoundMode::ToEnd);
    return true;
  }).accept;
  // The opening cue plays, and the focus starts on OK rather than on the picture or label.
  dialog.onInit([&] {
    services.sounds.TSOUND(8);
    ok.SETFOCUS();
  });
  dialog.ACTIVATE();
  return dialog.accepted();
}

}  // namespace vemba::users
