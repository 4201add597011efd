// The money and stock screen's window: number, date with the state and position texts, time,
// merchant with the balance line, product (stock only), remarks and amount, with thin lines
// between the groups, and the twelve picture buttons, bound to a MoneyScreen. After every
// action the window reloads the fields, sets the buttons as the screen says and moves the
// focus where it asks.

#include <QFrame>
#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <map>

#include "accounts/ui/MoneyScreens.h"
#include "base/Cp874.h"
#include "ui/BitmapButton.h"
#include "ui/BrowseGrid.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "weighing/RecordActions.h"
#include "weighing/ui/RecordList.h"

namespace vemba::accounts {
namespace {

using text::th;

// The names are indexed by the Button enum's value, so their order must follow the enum's twelve
// entries.
const char* objectName(Button b) {
  static const char* const names[] = {"previous", "next", "first", "last",  "new",   "edit",
                                      "delete",   "search", "save", "cancel", "print", "close"};
  return names[static_cast<int>(b)];
}

// The names are indexed by the Field enum's value, in the same order as its eight entries.
const char* objectName(Field f) {
  static const char* const names[] = {"ticket",  "date",    "time",    "company",
                                      "product", "remark1", "remark2", "amount"};
  return names[static_cast<int>(f)];
}

// The keys of the bar: those of the weighing screens, the new document on F2.
const char* shortcutOf(Button b) {
  // Indexed by Button order. Cancel's Esc is not bound from this table; it gets its own handler,
  // which also closes the window while browsing.
  static const char* const keys[] = {"PgUp", "PgDown", "Ctrl+Home", "Ctrl+End",
                                     "F2",   "F3",     "Ctrl+Del",  "F4",
                                     "F10",  "Esc",    "Ctrl+P",    "Alt+X"};
  return keys[static_cast<int>(b)];
}

// Starts a new line and places a sunken horizontal line on it between groups of fields.
void separator(ui::Dialog& dialog) {
  dialog.newLine();
  auto* line = new QFrame;
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  dialog.place(line, 1);
}

}  // namespace

void showMoneyScreen(MoneyScreen& screen, const std::filesystem::path& library) {
  weighing::WorkingValues& v = screen.values();
  const MoneyKind& kind = screen.info();
  ui::Dialog dialog(screen.title(), 720, 0);
  ui::named(dialog, "moneyScreen");

  std::map<Field, ui::EditField*> fields;
  std::map<Button, QWidget*> buttons;
  // Declared first so that every field check and button can capture it by reference; it is
  // assigned near the end, before the dialog is activated.
  std::function<void()> refresh;

  auto field = [&](Field f, ui::Binding binding, int width) -> ui::EditField& {
    ui::EditField& e = dialog.field(std::move(binding), screen.picture(f));
    ui::named(e, objectName(f));
    // Editability is asked of the screen each time, so the fields follow the screen's state
    // without being rebuilt.
    e.mayEdit([&screen, f] { return screen.editable(f); });
    // The check result decides whether the focus may leave. The refresh runs either way, so a name
    // or balance line set by a picker shows up even when the check fails.
    e.check([&screen, &refresh, f] {
      const bool ok = screen.fieldLeft(f);
      refresh();
      return ok;
    });
    e.widthChars(width);
    fields[f] = &e;
    return e;
  };
  auto shown = [&](ui::Binding binding, const char* name, int width) {
    ui::EditField& e = dialog.field(std::move(binding));
    ui::named(e, name).readOnly(true);
    e.widthChars(width);
  };
  ui::LabelColumn captions(dialog, 100);
  auto caption = [&](const char* text) { captions.beside(th(text)); };

  caption("เลขที่");
  field(Field::Ticket, ui::bind(v.cTicket), 8);
  dialog.stretch();
  dialog.newLine();
  caption("วันที่");
  field(Field::Date, ui::bind(v.cDate), 10);
  // The state text is shown white on red and is read from cStat each time the dialog refreshes.
  ui::named(dialog.label([&v] { return v.cStat; }), "state")
      .colors(ui::colors::white, ui::colors::red);
  dialog.space(12);
  ui::named(dialog.label([&v] { return v.cRecP; }), "position");
  dialog.stretch();
  dialog.newLine();
  caption("เวลา");
  field(Field::Time, ui::bind(v.cTime), 8);
  dialog.stretch();
  separator(dialog);

  dialog.newLine();
  caption("รหัสพ่อค้า");
  field(Field::Company, ui::bind(v.cCompany), 10);
  dialog.space(12);
  ui::named(dialog.label([&v] { return v.cSayStat; }), "balance");
  dialog.stretch();
  dialog.newLine();
  caption("ชื่อพ่อค้า");
  shown(ui::bind(v.cComName), "comName", 40);
  dialog.stretch();
  // Only kinds with a product get the product code and name rows.
  if (kind.hasProduct) {
    dialog.newLine();
    caption("รหัสสินค้า");
    field(Field::Product, ui::bind(v.cProduct), 10);
    dialog.stretch();
    dialog.newLine();
    caption("ชื่อสินค้า");
    shown(ui::bind(v.cProName), "proName", 40);
    dialog.stretch();
  }
  separator(dialog);

  dialog.newLine();
  caption("รายการ");
  field(Field::Remark1, ui::bind(v.cRemark1), 50);
  dialog.stretch();
  dialog.newLine();
  caption("หมายเหตุ");
  field(Field::Remark2, ui::bind(v.cRemark2), 50);
  dialog.stretch();
  separator(dialog);

  dialog.newLine();
  // Each kind has its own caption for the amount.
  caption(kind.amountLabel);
  field(Field::Amount, ui::bind(v.cAmount), 14);
  dialog.stretch();

  // The bar of twelve picture buttons.
  auto act = [&](const std::function<void()>& action) {
    action();
    refresh();
  };
  dialog.newLine();
  const std::pair<Button, std::function<void()>> bar[] = {
      {Button::Previous, [&] { screen.previous(); }}, {Button::Next, [&] { screen.next(); }},
      {Button::First, [&] { screen.first(); }},       {Button::Last, [&] { screen.last(); }},
      {Button::New, [&] { screen.newDocument(); }},   {Button::Edit, [&] { screen.edit(); }},
      {Button::Delete, [&] { screen.toggleDelete(); }},
      {Button::Search, [&] { screen.search(); }},     {Button::Save, [&] { screen.save(); }},
      {Button::Cancel, [&] { screen.cancel(); }},     {Button::Print, [&] { screen.print(); }},
      {Button::Close, [&] { dialog.END(); }},
  };
  for (const auto& [b, action] : bar) {
    const ButtonLook look = MoneyScreen::buttonLook(b);
    const std::string tip = look.tooltip + " (" + shortcutOf(b) + ")";
    ui::BitmapButton& button =
        dialog.bitmapButton(library / look.bitmap, tip, [&act, action = action] { act(action); });
    ui::named(button, objectName(b));
    button.sizePixels(44, 40);
    // Cancel and close leave a half-typed field as it is: its check (a picker) would stand in
    // the way of abandoning the document.
    button.actsWithoutCheck(b == Button::Cancel || b == Button::Close);
    buttons[b] = &button;
  }
  dialog.stretch();

  // Each button except Cancel gets its key from shortcutOf(); a key press runs the button only
  // while it is enabled, so keys obey the same state as clicks.
  for (const auto& [b, widget] : buttons) {
    if (b == Button::Cancel) continue;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(shortcutOf(b))), &dialog);
    QObject::connect(shortcut, &QShortcut::activated, widget, [w = widget] {
      if (auto* bb = qobject_cast<ui::BitmapButton*>(w); bb != nullptr && w->isEnabled()) {
        bb->press();
      }
    });
  }
  // Esc cancels an open document, and closes the window while browsing.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &dialog);
  // While a document is open, Esc presses Cancel, which skips the field checks; otherwise it ends
  // the dialog.
  QObject::connect(escape, &QShortcut::activated, &dialog, [&] {
    if (screen.enabled(Button::Cancel)) {
      static_cast<ui::BitmapButton*>(buttons[Button::Cancel])->press();
    } else {
      dialog.END();
    }
  });

  // Reloads every bound field, enables the buttons as the screen says, then serves a focus request
  // at most once.
  refresh = [&] {
    dialog.REFRESH();
    for (const auto& [b, widget] : buttons) widget->setEnabled(screen.enabled(b));
    if (auto f = screen.takeFocusField()) {
      // The search starts at the requested field and takes the first one present and open for
      // typing. A field not built for this kind, such as Product on a deposit, is skipped.
      for (int n = static_cast<int>(*f); n < kFieldCount; ++n) {
        auto it = fields.find(static_cast<Field>(n));
        if (it != fields.end() && screen.editable(it->first)) {
          it->second->SETFOCUS();
          break;
        }
      }
    }
  };

  // Closing the window is refused while a document is being entered.
  dialog.mayClose([&screen] { return screen.mayClose(); });
  dialog.onInit([&] {
    refresh();
    // The window opens with the focus on the New button.
    buttons[Button::New]->setFocus(Qt::OtherFocusReason);
  });
  dialog.ACTIVATE();
}

// The pick list for the search button shows number, date, time, merchant code, merchant name and a
// right-aligned amount.
bool chooseDocument(grid::RowSource& rows, Messages& messages) {
  return weighing::chooseRecord(rows, messages,
                                {"documentList",
                                 "documentGrid",
                                 {{th(" เลขที่"), 70},
                                  {th("    วันที่"), 90},
                                  {th("  เวลา"), 70},
                                  {th("   รหัส"), 80},
                                  {th("    ชื่อพ่อค้า"), 200},
                                  {th("จำนวนเงิน"), 110, print::Align::Right}},
                                 640});
}

}  // namespace vemba::accounts
