#pragma once
// The deposit, withdrawal and stock adjustment screens without their window (`MNPROC1`,
// `MNPROC2`, `STKPROC`; transaction kinds 7, 8, 9): the working values, whether a new document
// is being entered, which fields and buttons are enabled, every action of the twelve-button bar
// and the fields' checks. The view (accounts/ui) shows the working values, asks enabled() and
// editable() after every action, runs the actions from its buttons and the checks when a field
// is left, and moves the focus where takeFocusField() says.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "accounts/MoneyKinds.h"
#include "accounts/MoneyRecords.h"
#include "yard/CodePicker.h"
#include "weighing/RecordActions.h"
#include "weighing/TicketPrinter.h"
#include "weighing/WeighingSession.h"

namespace vemba::accounts {

// The twelve buttons of the bar in their order.
enum class Button {
  Previous, Next, First, Last, New, Edit, Delete, Search, Save, Cancel, Print, Close,
};
inline constexpr int kButtonCount = 12;

// The fields that can be typed in, top to bottom (the names are shown, never typed).
enum class Field { Ticket, Date, Time, Company, Product, Remark1, Remark2, Amount };
inline constexpr int kFieldCount = 8;

// A button's picture (in the "library" folder) and its tooltip (CP874).
struct ButtonLook {
  const char* bitmap;
  std::string tooltip;
};

// What the screen reaches outside itself, in one place.
struct MoneyScreenParts {
  weighing::WeighingSession& session;  // the kind's tables, working values, posting context
  yard::CodePicker& picker;
  weighing::TicketPrinter& printer;
  // The document pick list (`PROCMOVE` 6).
  weighing::RecordChooser chooseRecord;
};

class MoneyScreen {
 public:
  // REQUIRES: 7 <= kind <= 9; `parts` outlives the screen.
  MoneyScreen(int kind, MoneyScreenParts parts);
  MoneyScreen(const MoneyScreen&) = delete;
  MoneyScreen& operator=(const MoneyScreen&) = delete;

  // Opens the screen: takes the user's level of right n, opens the tables (false when one
  // cannot be opened: the open routine said why), goes to the last document, displays it and
  // plays the kind's sound cue (27, 28, 29).
  bool open();
  void close();

  int kind() const { return m_kind; }
  const MoneyKind& info() const { return moneyKind(m_kind); }
  weighing::WorkingValues& values() { return m_parts.session.values(); }
  weighing::WeighingContext& context() { return m_parts.session.context(); }
  MoneyRecords& records() { return m_records; }
  // `lAppend`: a new document is being entered.
  bool appending() const { return m_append; }
  // A new document or an edit is open.
  bool entering() const { return values().cStep != weighing::Step::Browse; }

  std::string title() const;
  static ButtonLook buttonLook(Button button);
  // The field's picture: "@9", "@!", the time picture, [Format] Amount.
  std::string picture(Field field) const;
  bool hasField(Field field) const { return field != Field::Product || info().hasProduct; }

  bool enabled(Button button) const { return m_buttons[static_cast<std::size_t>(button)]; }
  bool editable(Field field) const { return m_fields[static_cast<std::size_t>(field)]; }
  // Where the focus should go after the last action, once.
  std::optional<Field> takeFocusField();

  void previous();
  void next();
  void first();
  void last();
  void newDocument();
  void edit();
  void toggleDelete();
  void search();
  bool save();
  void cancel();
  void print();
  // The close button and the window's close: refused while a document is being entered.
  bool mayClose() const { return !entering(); }

  // The check of a field being left: the lock date of the date, the merchant and product
  // pickers with the balance line, the amount's sign. False keeps the focus in the field. A
  // field that is not open for typing always lets the focus go.
  bool fieldLeft(Field field);

 private:
  weighing::WorkingValues& values() const { return m_parts.session.values(); }
  void display();
  void browseButtons();
  void openEntry();
  void set(Button b, bool on) { m_buttons[static_cast<std::size_t>(b)] = on; }
  void set(Field f, bool on) { m_fields[static_cast<std::size_t>(f)] = on && hasField(f); }
  void move(int mode);

  int m_kind;
  MoneyScreenParts m_parts;
  MoneyRecords m_records;
  bool m_append = false;
  std::array<bool, kButtonCount> m_buttons{};
  std::array<bool, kFieldCount> m_fields{};
  std::optional<Field> m_focusField;
};

}  // namespace vemba::accounts
