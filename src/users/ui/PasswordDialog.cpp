// The password change of one employee.

#include <QString>

#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "users/PasswordChange.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {

using text::th;

void PASSUSER(app::Services& services, storage::Table& employees) {
  PasswordChange change(services, employees);
  // PasswordChange loads the employee when it is built. When that fails, no dialog is shown.
  if (!change.loaded()) return;

  ui::Dialog dialog(change.title());
  dialog.setObjectName(QStringLiteral("passuser"));
  ui::LabelColumn captions(dialog);
  std::vector<ui::EditField*> fields;
  // Each field is bound to a member of change, with six characters and the "!!!!!!" mask. Each is
  // hidden and has a check that rejects blanks. The fields are kept in display order so OK can
  // check them again.
  auto addField = [&](const char* caption, std::string& value, const char* name) {
    captions.line(th(caption));
    ui::EditField& field = dialog.field(ui::bind(value), "!!!!!!");
    field.password().check([&value] { return !text::trim(value).empty(); });
    field.setObjectName(QString::fromLatin1(name));
    fields.push_back(&field);
    dialog.stretch();
  };
  addField("รหัสเ&ดิม", change.oldPassword, "oldPassword");
  addField("รหัสใ&หม่", change.newPassword, "newPassword");
  addField("&ทวนรหัสใหม่", change.repeated, "repeated");

  dialog.okCancel([&] {
    // A field never visited has not been checked yet: none may be left blank.
    for (auto* field : fields) {
      // leave() runs a field's check. The first failing field takes the focus and the dialog stays
      // open.
      if (!field->leave()) {
        field->SETFOCUS();
        return false;
      }
    }
    // One attempt is made, and true closes the dialog whatever accept() concludes.
    change.accept();
    return true;
  });
  dialog.onInit([&] { fields.front()->SETFOCUS(); });
  dialog.ACTIVATE();
}

}  // namespace vemba::users
