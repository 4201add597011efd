// The rights editor and the legend of the levels.

#include <QString>
#include <algorithm>

#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "users/RightsEditor.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {
namespace {

using text::th;

constexpr int kRowsPerColumn = 13;

// The dialog "  การกำหนดระดับอำนาจ": what each level allows.
void showLegend() {
  ui::Dialog legend(th("  การกำหนดระดับอำนาจ"));
  legend.setObjectName(QStringLiteral("legend"));
  for (const auto& line : legendLines()) {
    legend.label(line);
    legend.newLine();
  }
  legend.stretch();
  legend.button(th("&ตกลง"), [&] { legend.END(); }).asDefault().sizeInDialogUnits(35, 12);
  legend.stretch();
  legend.ACTIVATE();
}

}  // namespace

void TRUSTEE(UserServices& services, storage::Table& employees) {
  RightsEditor editor(services, employees);
  if (!editor.loaded()) return;

  ui::Dialog dialog(editor.title());
  dialog.setObjectName(QStringLiteral("trustee"));
  std::vector<ui::Label*> left;
  std::vector<ui::Label*> right;
  ui::EditField* first = nullptr;
  auto addRight = [&](int n, std::vector<ui::Label*>& column) {
    column.push_back(&dialog.label(rightLabel(n)));
    ui::EditField& field = dialog.field(ui::bind(editor.value(n)), "9");
    field.setObjectName(QStringLiteral("right%1").arg(n));
    field.check([&editor, n] {
      if (TRUSCHK(editor.value(n))) return true;
      showLegend();
      return false;
    });
    if (first == nullptr) first = &field;
  };
  for (int row = 1; row <= kRowsPerColumn; ++row) {
    addRight(row, left);
    dialog.space(24);
    addRight(row + kRowsPerColumn, right);
    dialog.newLine();
  }
  for (auto* column : {&left, &right}) {
    int width = 0;
    for (auto* label : *column) width = std::max(width, label->sizeHint().width());
    for (auto* label : *column) label->setMinimumWidth(width);
  }

  dialog.stretch();
  ui::Button& ok = dialog.button(th("&ตกลง"), [&] {
    if (editor.save()) dialog.END();
  });
  ok.asDefault().sizeInDialogUnits(35, 12);
  ok.setObjectName(QStringLiteral("ok"));
  ui::Button& cancel = dialog.button(th("&ยกเลิก"), [&] { dialog.END(); });
  cancel.asCancel().sizeInDialogUnits(35, 12);
  cancel.setObjectName(QStringLiteral("cancel"));
  dialog.stretch();
  dialog.onInit([&] {
    if (first != nullptr) first->SETFOCUS();
  });
  dialog.ACTIVATE();
}

}  // namespace vemba::users
