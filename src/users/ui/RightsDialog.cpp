// The rights editor and the legend of the levels.

#include <QString>
#include <vector>

#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "users/RightsEditor.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {
namespace {

using text::th;

constexpr int kRowsPerColumn = 13;  // rights 1-13 on the left, 14-26 on the right

// The dialog "  การกำหนดระดับอำนาจ": what each level allows.
void showLegend() {
  ui::Dialog legend(th("  การกำหนดระดับอำนาจ"));
  legend.setObjectName(QStringLiteral("legend"));
  for (const auto& line : legendLines()) {
    legend.label(line);
    legend.newLine();
  }
  legend.stretch();
  legend.acceptButton().asDefault();
  legend.stretch();
  legend.ACTIVATE();
}

}  // namespace

void TRUSTEE(app::Services& services, storage::Table& employees) {
  RightsEditor editor(services, employees);
  if (!editor.loaded()) return;

  ui::Dialog dialog(editor.title());
  dialog.setObjectName(QStringLiteral("trustee"));
  ui::LabelColumn left(dialog);
  ui::LabelColumn right(dialog);
  std::vector<ui::EditField*> fields(kRightsInUse + 1, nullptr);  // by right number
  auto addRight = [&](int n) {
    ui::EditField& field = dialog.field(ui::bind(editor.value(n)), "9");
    field.setObjectName(QStringLiteral("right%1").arg(n));
    field.check([&editor, n] {
      if (TRUSCHK(editor.value(n))) return true;
      showLegend();
      return false;
    });
    fields[static_cast<std::size_t>(n)] = &field;
  };
  for (int row = 1; row <= kRowsPerColumn; ++row) {
    left.line(rightLabel(row));
    addRight(row);
    dialog.space(24);
    right.beside(rightLabel(row + kRowsPerColumn));
    addRight(row + kRowsPerColumn);
  }

  const ui::DialogButtons buttons = dialog.okCancel([&] { return editor.save(); });
  ui::Button& ok = buttons.accept;
  ui::Button& cancel = buttons.cancel;
  // The lines pair right n with right n + 13; the keyboard goes by the right numbers instead,
  // so an administrator typing the digits one after another with Tab sets each right in turn.
  QWidget* previous = fields[1];
  for (int n = 2; n <= kRightsInUse; ++n) {
    QWidget::setTabOrder(previous, fields[static_cast<std::size_t>(n)]);
    previous = fields[static_cast<std::size_t>(n)];
  }
  QWidget::setTabOrder(previous, &ok);
  QWidget::setTabOrder(&ok, &cancel);
  dialog.onInit([&] { fields[1]->SETFOCUS(); });
  dialog.ACTIVATE();
}

}  // namespace vemba::users
