// The password change of one employee.

#include <QString>
#include <algorithm>

#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "users/PasswordChange.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {

using text::th;

void PASSUSER(app::Services& services, storage::Table& employees) {
  PasswordChange change(services, employees);
  if (!change.loaded()) return;

  ui::Dialog dialog(change.title());
  dialog.setObjectName(QStringLiteral("passuser"));
  std::vector<ui::Label*> labels;
  std::vector<ui::EditField*> fields;
  auto addField = [&](const char* caption, std::string& value, const char* name) {
    labels.push_back(&dialog.label(th(caption)));
    ui::EditField& field = dialog.field(ui::bind(value), "!!!!!!");
    field.password().check([&value] { return !text::trim(value).empty(); });
    field.setObjectName(QString::fromLatin1(name));
    fields.push_back(&field);
    dialog.stretch();
    dialog.newLine();
  };
  addField("รหัสเ&ดิม", change.oldPassword, "oldPassword");
  addField("รหัสใ&หม่", change.newPassword, "newPassword");
  addField("&ทวนรหัสใหม่", change.repeated, "repeated");
  int width = 0;
  for (auto* label : labels) width = std::max(width, label->sizeHint().width());
  for (auto* label : labels) label->setMinimumWidth(width);

  dialog.stretch();
  ui::Button& ok = dialog.button(th("&ตกลง"), [&] {
    // A field never visited has not been checked yet: none may be left blank.
    for (auto* field : fields) {
      if (!field->leave()) {
        field->SETFOCUS();
        return;
      }
    }
    change.accept();
    dialog.END();
  });
  ok.asDefault().sizeInDialogUnits(35, 12);
  ok.setObjectName(QStringLiteral("ok"));
  ui::Button& cancel = dialog.button(th("&ยกเลิก"), [&] { dialog.END(); });
  cancel.asCancel().sizeInDialogUnits(35, 12);
  cancel.setObjectName(QStringLiteral("cancel"));
  dialog.stretch();
  dialog.onInit([&] { fields.front()->SETFOCUS(); });
  dialog.ACTIVATE();
}

}  // namespace vemba::users
