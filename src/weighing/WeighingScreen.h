#pragma once
// The weighing screen of kinds 1-6 without its window (`TRKPROC1` … `TRKPROC6`): the working
// values, the entry step, which fields and buttons are enabled, and every action of the
// twelve-button bar, the W1/W2 buttons and the fields' checks. The view (weighing/ui) shows the
// working values, asks enabled() and editable() after every action, runs the actions from its
// buttons and the checks when a field is left, and moves the focus where focus() says.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ConfigFile.h"
#include "yard/CodePicker.h"
#include "weighing/Formulas.h"
#include "weighing/RecordActions.h"
#include "weighing/TicketPrinter.h"
#include "weighing/WeighingKinds.h"
#include "weighing/WeighingRecords.h"
#include "weighing/WeighingSession.h"
#include "weighing/TruckLookup.h"
#include "weighing/WeightSource.h"

namespace vemba::weighing {

// The twelve buttons of the bar in their order, then W1 and W2 beside the weights.
enum class Button {
  Previous, Next, First, Last, Weigh, Edit, Delete, Search, Save, Cancel, Print, Close, W1, W2,
};
inline constexpr int kButtonCount = 14;

// The edit fields, top to bottom.
enum class Field {
  Ticket, Truck, Company, Farmer, FMname, Product, Remark1, Remark2, Remark3,
  Dayin, Tmin, Win, DayOut, TmOut, Wout, Move, Scale, Adj_M, Adj_W, Price,
};
inline constexpr int kFieldCount = 20;

// A button's picture (in the "library" folder) and its tooltip (CP874).
struct ButtonLook {
  const char* bitmap;
  std::string tooltip;
};

// What the screen reaches outside itself, in one place.
struct ScreenParts {
  WeighingSession& session;  // the kind's tables, working values and formula environment
  yard::CodePicker& picker;
  TicketPrinter& printer;
  WeightSource& scale;
  // The truck prompt (`GETTRUCK(.T.)`): kTruckCancelled, kTruckNew or kTruckOpen (the open
  // ticket current); it sets cTrk and cTruck.
  std::function<int(WeighingContext&)> askTruck;
  // The search list (`PROCMOVE` 5).
  RecordChooser chooseRecord;
  std::function<std::uint16_t()> random = {};  // the seal's random numbers
};

class WeighingScreen {
 public:
  // REQUIRES: 1 <= kind <= 6; `parts` outlives the screen.
  WeighingScreen(int kind, ScreenParts parts);
  ~WeighingScreen();
  WeighingScreen(const WeighingScreen&) = delete;
  WeighingScreen& operator=(const WeighingScreen&) = delete;

  // Opens the screen: reads the labels and formulas, takes the user's level of right n,
  // resets the working values, opens the tables (false when one cannot be opened: the open
  // routine said why), goes to the latest weigh-in, displays it and plays sound cue 20 + n.
  bool open();
  // Closes every table.
  void close();

  int kind() const { return m_kind; }
  const WeighingKind& info() const { return weighingKind(m_kind); }
  WorkingValues& values() { return m_parts.session.values(); }
  WeighingContext& context() { return m_parts.session.context(); }
  WeighingRecords& records() { return *m_records; }

  // Texts of the screen (CP874).
  std::string title() const;
  const std::array<std::string, 3>& remarkLabels() const { return m_remarkLabels; }
  static ButtonLook buttonLook(Button button);
  // The field's picture: "@9", "@!", the time and weight pictures, [Format] for the money.
  std::string picture(Field field) const;
  // Whether the kind has the field at all.
  bool hasField(Field field) const;

  bool enabled(Button button) const { return m_buttons[static_cast<std::size_t>(button)]; }
  bool editable(Field field) const { return m_fields[static_cast<std::size_t>(field)]; }
  // Where the focus should go after the last action, once; nothing to leave it.
  std::optional<Field> takeFocusField();
  bool takeFocusSave();

  // The buttons.
  void previous();
  void next();
  void first();
  void last();
  void weigh();
  void edit();
  void toggleDelete();
  void search();
  bool save();
  void cancel();
  void print();
  // The close button and the window's close: refused while a step is open.
  bool mayClose() const { return values().cStep == Step::Browse; }
  void takeWeight(int which);  // W1 (1) and W2 (2)

  // The check of a field being left: pickers, the lock date of the dates, the formula chain.
  // False keeps the focus in the field.
  bool fieldLeft(Field field);

 private:
  WorkingValues& values() const { return m_parts.session.values(); }
  void display();
  void browseButtons();
  void stepButtons();
  void setAll(bool buttons, bool fields);
  void set(Button b, bool on) { m_buttons[static_cast<std::size_t>(b)] = on; }
  void set(Field f, bool on) { m_fields[static_cast<std::size_t>(f)] = on && hasField(f); }
  bool dateAllowed(Date date);
  bool move(int mode);

  int m_kind;
  ScreenParts m_parts;
  std::unique_ptr<FormulaChain> m_chain;
  std::unique_ptr<WeighingRecords> m_records;
  std::array<std::string, 3> m_remarkLabels;
  std::array<bool, kButtonCount> m_buttons{};
  std::array<bool, kFieldCount> m_fields{};
  std::optional<Field> m_focusField;
  bool m_focusSave = false;
};

// The access code [Misc] Track must hold for stored weights to be editable.
inline constexpr const char* kWeightEditCode = "7851";

}  // namespace vemba::weighing
