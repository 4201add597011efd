// The weighing screen's window: the fields of the record top to bottom, W1/W2 beside the
// weights, the computed figures and the balance line, and the twelve picture buttons, bound to
// a WeighingScreen. After every action the window reloads the fields, sets the buttons as the
// screen says and moves the focus where it asks.

#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <map>

#include "base/Cp874.h"
#include "ui/BitmapButton.h"
#include "ui/BrowseGrid.h"
#include "ui/Button.h"
#include "ui/Control.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "ui/QtText.h"
#include "weighing/ui/RecordList.h"
#include "weighing/ui/WeighingScreens.h"

namespace vemba::weighing {
namespace {

using text::th;

// The weigh button's tooltip follows the merchant's balance; the rest is redrawn after each
// action by the window itself.
class ViewHooks final : public ScreenHooks {
 public:
  // Assigned by the window to set its Weigh button's tooltip; while it is empty, setWeighTooltip
  // drops the text.
  std::function<void(std::string_view)> weighTooltip;
  std::function<void()> refresh;
  // Nothing to do here: every action and field check ends in the window's refresh, which redraws
  // the computed figures with everything else.
  void redrawComputed() override {}
  void setWeighTooltip(std::string_view text) override {
    if (weighTooltip) weighTooltip(text);
  }
};

// Object names by which tests find the buttons, indexed by the enumerator's value, so the list
// must keep the order of Button.
const char* objectName(Button b) {
  static const char* const names[] = {"previous", "next",   "first", "last",  "weigh",
                                      "edit",     "delete", "search", "save", "cancel",
                                      "print",    "close",  "w1",    "w2"};
  return names[static_cast<int>(b)];
}

// Object names of the editable fields, indexed by Field's value, so the list must follow that
// enum's order.
const char* objectName(Field f) {
  static const char* const names[] = {"ticket", "truck",   "company", "farmer",  "fmname",
                                      "product", "remark1", "remark2", "remark3", "dayin",
                                      "tmin",    "win",     "dayout",  "tmout",   "wout",
                                      "move",    "scale",   "adjM",    "adjW",    "price"};
  return names[static_cast<int>(f)];
}

}  // namespace

// The same text builds each key's QKeySequence below, so it must stay a key name Qt parses. The
// trailing empty string only covers a value outside the enum.
const char* shortcutOf(Button button) {
  switch (button) {
    case Button::Previous: return "PgUp";
    case Button::Next: return "PgDown";
    case Button::First: return "Ctrl+Home";
    case Button::Last: return "Ctrl+End";
    case Button::Weigh: return "F2";
    case Button::Edit: return "F3";
    case Button::Delete: return "Ctrl+Del";
    case Button::Search: return "F4";
    case Button::Save: return "F10";
    case Button::Cancel: return "Esc";
    case Button::Print: return "Ctrl+P";
    case Button::Close: return "Alt+X";
    case Button::W1: return "F7";
    case Button::W2: return "F8";
  }
  return "";
}

// Builds the window from the screen's kind and current working values, installs its hooks in the
// screen's context, runs it modally, and removes the hooks when it returns. Each control reads and
// writes its working value through its binding.
void showWeighingScreen(WeighingScreen& screen, const std::filesystem::path& library) {
  WorkingValues& v = screen.values();
  const WeighingKind& kind = screen.info();
  const app::Settings& settings = screen.context().settings;
  ui::Dialog dialog(screen.title(), 780, 0);
  ui::named(dialog, "weighingScreen");

  // Only controls actually created are recorded, so refresh and the focus search below pass over
  // fields and buttons this kind does not show.
  std::map<Field, ui::EditField*> fields;
  std::map<Button, QWidget*> buttons;
  // Declared empty because the field checks capture it by reference. It gets its body just before
  // the window runs.
  std::function<void()> refresh;

  // An editable record field. Its picture comes from the screen, and its editability is asked anew
  // each time. Leaving it runs the screen's fieldLeft and redraws the window whatever the outcome;
  // the check answers with fieldLeft's result.
  auto field = [&](Field f, ui::Binding binding, int width = 0) -> ui::EditField& {
    ui::EditField& e = dialog.field(std::move(binding), screen.picture(f));
    ui::named(e, objectName(f));
    e.mayEdit([&screen, f] { return screen.editable(f); });
    e.check([&screen, &refresh, f] {
      const bool ok = screen.fieldLeft(f);
      refresh();
      return ok;
    });
    if (width > 0) e.widthChars(width);
    fields[f] = &e;
    return e;
  };
  // A read-only display such as a name or a computed figure. It is not in the fields map, so
  // refresh never gives it focus.
  auto shown = [&](ui::Binding binding, std::string_view mask, const char* name,
                   int width = 0) -> ui::EditField& {
    ui::EditField& e = dialog.field(std::move(binding), mask);
    ui::named(e, name).readOnly(true);
    if (width > 0) e.widthChars(width);
    return e;
  };
  // The captions before the fields, and those of the right-hand fields of the lower rows.
  ui::LabelColumn captions(dialog, 110);
  // A separate column, so the captions of the right halves of the lower rows line up with each
  // other, apart from the left captions.
  ui::LabelColumn rightCaptions(dialog, 110);
  auto caption = [&](std::string_view text) { captions.beside(text); };
  // A cell of the weighings' table.
  auto cell = [&](std::string_view text) -> ui::Label& {
    ui::Label& l = dialog.label(text);
    l.setMinimumWidth(100);
    return l;
  };

  // Run an action of the screen, then bring the window in line with it.
  auto act = [&](const std::function<void()>& action) {
    action();
    refresh();
  };

  // Rows 1-8: the record's identity, parties, product and remarks.
  caption(th("เลขที่"));
  field(Field::Ticket, ui::bind(v.cTicket), 8);
  // Bound through a lambda so each REFRESH shows the current state text, white on red.
  ui::named(dialog.label([&v] { return v.cStat; }), "state")
      .colors(ui::colors::white, ui::colors::red);
  dialog.space(12);
  ui::named(dialog.label([&v] { return v.cRecP; }), "position");
  dialog.stretch();
  dialog.newLine();
  caption(th("ทะเบียนรถ"));
  field(Field::Truck, ui::bind(v.cTruck), 20);
  dialog.stretch();
  dialog.newLine();
  caption(th(kind.partyLabel));
  field(Field::Company, ui::bind(v.cCompany), 10);
  shown(ui::bind(v.cComName), {}, "comName", 40);
  dialog.stretch();
  if (screen.hasField(Field::Farmer)) {
    dialog.newLine();
    caption(th(kind.sellerLabel));
    field(Field::Farmer, ui::bind(v.cFarmer), 10);
    if (screen.hasField(Field::FMname)) {
      field(Field::FMname, ui::bind(v.cFMname), 40);
    } else {
      shown(ui::bind(v.cFMname), {}, "fmname", 40);
    }
    dialog.stretch();
  }
  if (screen.hasField(Field::Product)) {
    dialog.newLine();
    caption(th("สินค้า"));
    field(Field::Product, ui::bind(v.cProduct), 10);
    shown(ui::bind(v.cProName), {}, "proName", 40);
    dialog.stretch();
  }
  const Field remarkFields[] = {Field::Remark1, Field::Remark2, Field::Remark3};
  std::string* remarkValues[] = {&v.cRemark1, &v.cRemark2, &v.cRemark3};
  // kind.remarks decides how many remark rows appear, and it can be at most three, the size of
  // both arrays above. Each caption comes from the screen.
  for (int i = 0; i < kind.remarks; ++i) {
    dialog.newLine();
    caption(screen.remarkLabels()[static_cast<std::size_t>(i)]);
    field(remarkFields[i], ui::bind(*remarkValues[i]), 40);
    dialog.stretch();
  }
  if (screen.kind() == 6) {  // the hire weighing shows the balance line under its remark
    dialog.newLine();
    // The other kinds show this line at the foot of the figures instead, in the last pair below.
    ui::named(dialog.label([&v] { return v.cSayStat; }), "balance");
  }

  // Rows 9-11: the two weighings.
  dialog.newLine();
  // The heading cells of the weighings' table, white on blue.
  for (const char* heading : {"รายการ", "วันที่", "เวลา", "น้ำหนัก"}) {
    cell(th(heading)).colors(ui::colors::white, ui::colors::blue);
  }
  dialog.stretch();
  struct WeighRow {
    const char* label;
    Field day, time, weight;
    Date* dayValue;
    std::string* timeValue;
    double* weightValue;
    Button button;
    const char* caption;
  };
  // One row per weighing: its caption, its day, time and weight fields with their values, and the
  // button that reads the scale.
  const WeighRow rows[] = {
      {"รถเข้า", Field::Dayin, Field::Tmin, Field::Win, &v.cDayin, &v.cTmin, &v.cWin, Button::W1,
       "W1"},
      {"รถออก", Field::DayOut, Field::TmOut, Field::Wout, &v.cDayOut, &v.cTmOut, &v.cWout,
       Button::W2, "W2"},
  };
  for (const WeighRow& row : rows) {
    dialog.newLine();
    cell(th(row.label)).colors(ui::colors::black, ui::colors::green);
    field(row.day, ui::bind(*row.dayValue), 10);
    field(row.time, ui::bind(*row.timeValue), 8);
    field(row.weight, ui::bind(*row.weightValue), 8);
    const Button b = row.button;
    // W1 asks for the weigh-in (1) and W2 for the weigh-out (2), the numbering WeightSource::READW
    // takes.
    const int which = b == Button::W1 ? 1 : 2;
    // `which` is captured by value because it ends with this iteration while the button lives on.
    // The tooltip appends the key, so W1 ends in " (F7)".
    ui::Button& w = dialog.button(row.caption, [&, which] { act([&] { screen.takeWeight(which); }); });
    ui::named(w, objectName(b))
        .tooltip(WeighingScreen::buttonLook(b).tooltip + " (" + shortcutOf(b) + ")");
    buttons[b] = &w;
    dialog.stretch();
  }

  // Rows 12-16: fees and total on the left, weights and money on the right.
  struct Pair {
    const char* leftLabel;
    std::function<void()> left;
    const char* rightLabel;
    std::function<void()> right;
  };
  // money and figure return makers rather than controls, so each control is created only when the
  // loop below places it in its row. figure copies the mask because callers may pass a temporary
  // string.
  auto money = [&](Field f, double& value) { return [&, f] { field(f, ui::bind(value), 14); }; };
  auto figure = [&](double& value, std::string mask, const char* name) {
    return [&, mask, name] { shown(ui::bind(value), mask, name, 14); };
  };
  auto balance = [&] { ui::named(dialog.label([&v] { return v.cSayStat; }), "balance"); };
  const bool fees = kind.hasDeductions;
  std::vector<Pair> pairs;
  // The hire weighing has one row, the weighing fee beside the net weight; every other kind gets
  // five rows of fees, weights and money.
  if (screen.kind() == 6) {
    pairs.push_back({"ค่าชั่ง", money(Field::Scale, v.cScale), "น้ำหนักสุทธิ",
                     figure(v.cNet, "999,999", "net")});
  } else {
    pairs.push_back({"ค่าลง", money(Field::Move, v.cMove), "น้ำหนักสุทธิ",
                     figure(v.cNet, "999,999", "net")});
    pairs.push_back({"ค่าชั่ง", money(Field::Scale, v.cScale), "ปรับน้ำหนัก",
                     money(Field::Adj_W, v.cAdj_W)});
    pairs.push_back({kind.otherLabel, money(Field::Adj_M, v.cAdj_M), "น้ำหนักคงเหลือ",
                     figure(v.cQty, settings.FMQTY, "qty")});
    // Without a price, the right halves of the last two rows stay empty: the loop below skips an
    // empty label and an empty function.
    pairs.push_back({kind.totalLabel, figure(v.cTotal, settings.FMTOTAL, "total"),
                     kind.hasPrice ? "ราคาสุทธิ" : "",
                     kind.hasPrice ? money(Field::Price, v.cPrice) : std::function<void()>()});
    // The left half of this row is the merchant's balance line, shown without a caption.
    pairs.push_back({"", balance, kind.hasPrice ? "จำนวนเงิน" : "",
                     kind.hasPrice ? figure(v.cAmount, settings.FMAMOUNT, "amount")
                                   : std::function<void()>()});
  }
  (void)fees;
  for (const Pair& p : pairs) {
    dialog.newLine();
    // An empty label adds no caption, and an empty function adds no control.
    if (p.leftLabel[0] != '\0') caption(th(p.leftLabel));
    if (p.left) p.left();
    dialog.stretch();
    if (p.rightLabel[0] != '\0') rightCaptions.beside(th(p.rightLabel));
    if (p.right) p.right();
  }

  // The bar of twelve picture buttons.
  dialog.newLine();
  struct BarButton {
    Button button;
    std::function<void()> action;
  };
  // Close ends the dialog itself; each other button calls the screen action it stands for.
  const BarButton bar[] = {
      {Button::Previous, [&] { screen.previous(); }}, {Button::Next, [&] { screen.next(); }},
      {Button::First, [&] { screen.first(); }},       {Button::Last, [&] { screen.last(); }},
      {Button::Weigh, [&] { screen.weigh(); }},       {Button::Edit, [&] { screen.edit(); }},
      {Button::Delete, [&] { screen.toggleDelete(); }},
      {Button::Search, [&] { screen.search(); }},     {Button::Save, [&] { screen.save(); }},
      {Button::Cancel, [&] { screen.cancel(); }},     {Button::Print, [&] { screen.print(); }},
      {Button::Close, [&] { dialog.END(); }},
  };
  for (const BarButton& b : bar) {
    const ButtonLook look = WeighingScreen::buttonLook(b.button);
    const std::string tip = look.tooltip + " (" + shortcutOf(b.button) + ")";
    // The picture is loaded from the library folder under the look's bitmap name, and the click
    // goes through act so the window reloads.
    ui::BitmapButton& button =
        dialog.bitmapButton(library / look.bitmap, tip, [&, b] { act(b.action); });
    ui::named(button, objectName(b.button));
    button.sizePixels(44, 40);
    // Cancel and close leave a half-typed field as it is: its check (a picker) would stand in
    // the way of abandoning the step.
    button.actsWithoutCheck(b.button == Button::Cancel || b.button == Button::Close);
    buttons[b.button] = &button;
  }
  dialog.stretch();

  // The keys of the buttons.
  for (const auto& [b, widget] : buttons) {
    // Esc is given its own shortcut below, which also covers closing the window while browsing.
    if (b == Button::Cancel) continue;
    auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(shortcutOf(b))), &dialog);
    QObject::connect(shortcut, &QShortcut::activated, widget, [w = widget] {
      if (!w->isEnabled()) return;
      // The widget is either a picture button or a plain one (W1, W2), so one of the two casts
      // applies.
      if (auto* bb = qobject_cast<ui::BitmapButton*>(w)) bb->press();
      if (auto* pb = qobject_cast<ui::Button*>(w)) pb->press();
    });
  }
  // Esc cancels an open step, and closes the window while browsing.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &dialog);
  QObject::connect(escape, &QShortcut::activated, &dialog, [&] {
    // Whether the screen enables Cancel is what tells an open step apart from browsing.
    if (screen.enabled(Button::Cancel)) {
      static_cast<ui::BitmapButton*>(buttons[Button::Cancel])->press();
    } else {
      dialog.END();
    }
  });

  // Lives on the stack for as long as the window. The context points at it only until ACTIVATE
  // returns and is then cleared, so the screen never calls into it after it is gone.
  ViewHooks hooks;
  const std::string weighTip = WeighingScreen::buttonLook(Button::Weigh).tooltip + " (" +
                               shortcutOf(Button::Weigh) + ")";
  // An empty text restores the default tooltip, the Weigh button's own text followed by " (F2)".
  hooks.weighTooltip = [&](std::string_view text) {
    buttons[Button::Weigh]->setToolTip(ui::toQString(text.empty() ? weighTip : std::string(text)));
  };
  screen.context().hooks = &hooks;

  // Reloads every bound control, enables each button as the screen says, and then applies any
  // pending focus request.
  refresh = [&] {
    dialog.REFRESH();
    for (const auto& [b, widget] : buttons) widget->setEnabled(screen.enabled(b));
    for (const auto& [f, e] : fields) e->setEnabled(true);  // editability is the field's mayEdit
    // takeFocusField hands over a request once. The search walks forward in Field order, passing
    // fields this kind lacks or that are not editable now: a request for Win while it is locked
    // lands on DayOut if that field is editable.
    if (auto f = screen.takeFocusField()) {
      // The field asked for, or the first editable one after it.
      for (int n = static_cast<int>(*f); n < kFieldCount; ++n) {
        auto it = fields.find(static_cast<Field>(n));
        if (it != fields.end() && screen.editable(it->first)) {
          it->second->SETFOCUS();
          break;
        }
      }
    }
    // A request for Save is applied after any field focus, so the Save button ends up with focus.
    if (screen.takeFocusSave()) buttons[Button::Save]->setFocus(Qt::OtherFocusReason);
  };

  // The window closes only when the screen's mayClose agrees.
  dialog.mayClose([&screen] { return screen.mayClose(); });
  // The first refresh sets the buttons for the opening state, and focus starts on Weigh.
  dialog.onInit([&] {
    refresh();
    buttons[Button::Weigh]->setFocus(Qt::OtherFocusReason);
  });
  dialog.ACTIVATE();
  screen.context().hooks = nullptr;
}

// The ticket list shows number, date, time, plate and the weigh-in weight aligned right, and is at
// least 520 wide.
bool chooseTicket(grid::RowSource& rows, Messages& messages) {
  return chooseRecord(rows, messages,
                      {"ticketList",
                       "ticketGrid",
                       {{th("  เลขที่"), 70},
                        {th("    วันที่"), 90},
                        {th("  เวลา"), 70},
                        {th("   ทะเบียนรถ"), 160},
                        {th("น้ำหนักเข้า "), 90, print::Align::Right}},
                       520});
}

}  // namespace vemba::weighing
