/*
 * Drives the program's own weighing and money screens without a window to fill a yard. open builds
 * one session, code picker and screen for each transaction kind 1-9 over a file layer whose syncs
 * wait for the end. Message boxes, scale, truck prompt and search list are replaced by objects the
 * desk answers itself. Each action sets the values a clerk would type, leaves each field so its
 * check runs, and saves. A refusal becomes an Invalid status carrying the last message shown, and
 * cancels the screen's open step. closePeriod closes every screen, runs the close with the real
 * clock, then makes the held-back syncs.
 */
#include "demo/DemoDesk.h"

#include <array>
#include <functional>
#include <optional>
#include <random>

#include "accounts/MoneyScreen.h"
#include "app/Configuration.h"
#include "base/Cp874.h"
#include "close/CloseCalc.h"
#include "codes/CodePicker.h"
#include "demo/DeferredSyncFileSystem.h"
#include "app/Services.h"
#include "app/Session.h"
#include "app/Sounds.h"
#include "errors/OpenTableList.h"
#include "platform/Sound.h"
#include "print/RecordingPrintJob.h"
#include "storage/PosixFileSystem.h"
#include "users/Employee.h"
#include "users/Rights.h"
#include "weighing/FieldRead.h"
#include "weighing/TruckLookup.h"
#include "weighing/WeighingScreen.h"

namespace vemba::demo {
namespace {

using weighing::Step;

// The message boxes of a station nobody watches: every text is kept for the reason of a
// refusal, questions get the answer the desk has set (No unless it marks a record), and no
// chooser is ever answered.
class DeskMessages final : public Messages {
 public:
  // Only the latest text is kept; refused appends it to its reason, so weigh and search clear it
  // before acting.
  void show(MessageKind, std::string_view text, std::string_view) override { last = text; }
  bool ask(MessageKind, std::string_view text, std::string_view) override {
    last = text;
    // yes is true only while mark toggles a deletion; every other question is answered No.
    return yes;
  }
  // The work runs at once, on the calling thread.
  void run(std::string_view, std::string_view, const std::function<void()>& action) override {
    action();
  }
  // No file or folder is ever chosen, so a step that needs one gets nothing.
  std::optional<std::filesystem::path> chooseOpenFile(const FileChoice&) override { return {}; }
  std::optional<std::filesystem::path> chooseSaveFile(const FileChoice&) override { return {}; }
  std::optional<std::filesystem::path> chooseFolder(std::string_view,
                                                    const std::filesystem::path&) override {
    return {};
  }
  std::string last;
  bool yes = false;
};

// Run-time errors of a yard being made: the operation takes its default and fails, and the
// refusal's reason says why.
class QuietErrors final : public errors::ErrorSink {
 public:
  // Default makes the failing operation give up, which the action then reports as a refusal.
  errors::ErrorAnswer raise(const errors::ErrorInfo&) override { return errors::ErrorAnswer::Default; }
};

// The scale gives the weight the desk was asked to weigh.
class PlannedScale final : public weighing::WeightSource {
 public:
  // std::exchange hands out the planned weight once and empties it, so a second reading without a
  // new plan gives no weight.
  std::optional<long long> READW(int) override { return std::exchange(next, std::nullopt); }
  std::optional<long long> next;
};

// The close's windows: no range is asked for, progress goes nowhere.
class QuietCloseScreens final : public close::CloseScreens {
 public:
  // Any range question is declined; closePeriod passes its range in CloseOptions instead.
  std::optional<close::DayRange> askRange(close::CloseRangeRules&, close::DayRange) override {
    return std::nullopt;
  }
  void running(const std::function<void(close::CalcProgress&)>& work) override {
    close::NoProgress progress;
    work(progress);
  }
};

Status invalid(std::string message) {
  return Status::error(StatusCode::Invalid, std::move(message));
}

}  // namespace

// Everything the desk owns, behind one pointer; the stations are declared last, so they are
// destroyed before the services, file layer and other parts they reference.
struct DemoDesk::Parts {
  // One screen of kind n with its session and code picker.
  struct Station {
    std::unique_ptr<weighing::WeighingSession> session;
    std::unique_ptr<codes::ExactCodePicker> picker;
    std::unique_ptr<weighing::WeighingScreen> weighing;  // kinds 1-6
    std::unique_ptr<accounts::MoneyScreen> money;        // kinds 7-9
  };

  std::unique_ptr<app::Configuration> config;
  storage::PosixFileSystem disk;
  DeferredSyncFileSystem files{disk};  // the tables are made durable once, at the end
  platform::SilentSoundPlayer player;
  std::unique_ptr<app::Sounds> sounds;
  DeskMessages messages;
  QuietErrors errors;
  print::RecordingPrintService printing;  // nothing is printed: no job is ever opened
  errors::OpenTableList openTables;
  app::Session session;
  // The screens' services keep the history's clock; the close's the real one.
  std::unique_ptr<app::Services> services;
  std::unique_ptr<app::Services> closeServices;
  PlannedScale scale;
  weighing::NoTicketPrinter printer;
  // Seeded in openScreens, so the same seed gives the same run of seal numbers.
  std::mt19937 sealNumbers;
  std::string plate;                 // typed at the truck prompt
  std::string wanted;                // the number the search list is answered with
  // Index 0 is never filled, so a kind indexes its station directly.
  std::array<Station, 10> stations;  // by transaction kind, 1-9

  app::Settings& settings() { return config->settings; }

  // The action of kind `kind` was refused: why, with the open step cancelled.
  Status refused(int kind, std::string_view what) {
    std::string why = std::string(what);
    if (!messages.last.empty()) why += ": " + messages.last;
    // A station holds only one of the two screens; whichever exists has its open step cancelled.
    Station& s = stations[static_cast<std::size_t>(kind)];
    if (s.weighing) s.weighing->cancel();
    if (s.money) s.money->cancel();
    return invalid(why);
  }

  // Presses the weigh button of the screen of the visit's kind with its plate typed at the
  // truck prompt; the screen then stands on a weigh-in or on the plate's open ticket.
  weighing::WeighingScreen& weigh(const Visit& v) {
    // REQUIRES: v.kind is 1-6; the money kinds have no weighing screen here.
    weighing::WeighingScreen& screen = *stations[static_cast<std::size_t>(v.kind)].weighing;
    messages.last.clear();
    // The plate is stored before weigh because the truck lookup given to the screen in openScreens
    // reads m->plate.
    plate = v.plate;
    screen.weigh();
    return screen;
  }

  // Looks for `ticket` through the search list of the screen of kind `kind`; true when the
  // screen then stands on it.
  bool search(int kind, std::string_view ticket) {
    Station& s = stations[static_cast<std::size_t>(kind)];
    messages.last.clear();
    // wanted answers the chooser of openScreens, which moves to the first row whose first cell,
    // trimmed, equals it.
    wanted = std::string(ticket);
    if (s.weighing) {
      s.weighing->search();
    } else {
      s.money->search();
    }
    // Success is judged by the ticket the session now stands on, whatever the search list did.
    return text::trim(s.session->values().cTicket) == ticket;
  }
};

DemoDesk::DemoDesk() : m(std::make_unique<Parts>()) {}
DemoDesk::~DemoDesk() {
  if (m) {
    for (auto& s : m->stations) {
      if (s.weighing) s.weighing->close();
      if (s.money) s.money->close();
    }
  }
}

Result<std::unique_ptr<DemoDesk>> DemoDesk::open(const std::filesystem::path& configFile,
                                                 const platform::Clock& clock,
                                                 const platform::Clock& realClock,
                                                 std::uint32_t seed) {
  // A desk is returned only when all nine screens opened; otherwise it is destroyed here, closing
  // those that did open.
  std::unique_ptr<DemoDesk> desk(new DemoDesk());
  if (Status s = desk->openScreens(configFile, clock, realClock, seed); !s) return s;
  return desk;
}

// Every bundle the screens and the close take is made here, in one place.
Status DemoDesk::openScreens(const std::filesystem::path& configFile, const platform::Clock& clock,
                             const platform::Clock& realClock, std::uint32_t seed) {
  // The configuration is loaded with the real clock; only the screens' services take clock.
  m->config.reset(new app::Configuration(app::loadConfiguration(
      configFile.string(), realClock, configFile.parent_path(), app::homeFromEnvironment())));
  app::Configuration& config = *m->config;
  app::Settings& settings = config.settings;
  const std::filesystem::path tables = config.paths.resolve(settings.CDRV1);
  const std::filesystem::path data = config.paths.resolve(settings.CDRV2);
  m->sealNumbers.seed(seed);
  m->sounds = std::make_unique<app::Sounds>(m->player, "N", tables / "sounds");
  m->services.reset(new app::Services{config, m->files, m->messages, *m->sounds, clock,
                                      m->printing, m->errors, m->openTables, m->session});
  m->closeServices.reset(new app::Services{config, m->files, m->messages, *m->sounds, realClock,
                                           m->printing, m->errors, m->openTables, m->session});
  // Each seal number is the low 16 bits of the next draw, e.g. 0x1234ABCD gives 0xABCD.
  auto sealNumber = [this] { return static_cast<std::uint16_t>(m->sealNumbers() & 0xFFFF); };
  // The clerk's choice in any search list: a scan from the first row that moves to the first
  // match, or answers false when none matches.
  auto chooser = [this](grid::RowSource& rows) {
    for (std::int64_t n = 0, count = rows.rowCount(); n < count; ++n) {
      const grid::GridRow row = rows.readRow(n);
      if (!row.cells.empty() && text::trim(row.cells[0]) == m->wanted) {
        rows.goTo(n);
        return true;
      }
    }
    return false;
  };

  // Kinds 1-6 get weighing screens and 7-9 money screens; the first screen that fails to open
  // stops the desk with the message it showed.
  for (int kind = 1; kind <= 9; ++kind) {
    Parts::Station& s = m->stations[static_cast<std::size_t>(kind)];
    s.session = std::make_unique<weighing::WeighingSession>(kind, *m->services);
    // Each picker works over its own session's tables.
    s.picker = std::make_unique<codes::ExactCodePicker>(s.session->tables());
    bool opened = false;
    if (kind <= 6) {
      s.weighing = std::make_unique<weighing::WeighingScreen>(
          kind,
          weighing::ScreenParts{
              *s.session, *s.picker, m->printer, m->scale,
              [this](weighing::WeighingContext& c) { return weighing::lookupTruck(c, m->plate); },
              chooser, sealNumber});
      opened = s.weighing->open();
    } else {
      s.money = std::make_unique<accounts::MoneyScreen>(
          kind, accounts::MoneyScreenParts{*s.session, *s.picker, m->printer, chooser});
      opened = s.money->open();
    }
    if (!opened) return invalid("screen " + std::to_string(kind) + ": " + m->messages.last);
  }

  return Status::ok();
}

Status DemoDesk::beginOn(Date day) {
  app::Settings& s = m->settings();
  s.CLOCKAC = day;
  // The lock date is written first; if that fails the active date is not saved, though CLOCKAC
  // already holds the new day.
  if (Status locked = m->config->file.SET("Date", "Lock", day); !locked) return locked;
  return app::saveActiveDate(s, m->config->file, day);
}

Status DemoDesk::signIn(std::string_view code) {
  users::EmployeeLookup lookup(*m->services);
  storage::Table* employees = lookup.open();
  if (employees == nullptr) return invalid("the employee table: " + m->messages.last);
  // The code is padded to the CODE field's width, with 15 as the fallback passed to fieldWidth, so
  // seek compares a full-width key: at width 15, "A1" becomes "A1" and 13 spaces.
  const std::string key = text::padRight(code, weighing::fieldWidth(*employees, "CODE", 15));
  if (Status s = employees->seek(key); !s) return s;
  if (!employees->found()) return invalid("no employee " + std::string(code));
  auto record = users::readEmployee(*employees);
  if (!record) return record.status();
  m->session.CUSER = text::trim(record->code);
  m->session.CTRUSTEE = record->trustee;
  // As the screens take the level when they open; shown again, their buttons follow it.
  for (int kind = 1; kind <= 9; ++kind) {
    Parts::Station& s = m->stations[static_cast<std::size_t>(kind)];
    // rightLevel takes the kind, so one employee may hold a different level on each screen.
    s.session->values().cTrusLevel = app::rightLevel(m->session.CTRUSTEE, kind);
    if (s.weighing) s.weighing->last();
    if (s.money) s.money->last();
  }
  return Status::ok();
}

Result<std::string> DemoDesk::weighIn(const Visit& v) {
  weighing::WeighingScreen& screen = m->weigh(v);
  weighing::WorkingValues& values = screen.values();
  // WeighIn means the plate had no open ticket; any other step, such as WeighOut for a plate with
  // one, is refused.
  if (values.cStep != Step::WeighIn) return m->refused(v.kind, "no weigh-in for " + v.plate);
  using F = weighing::Field;
  // A field the screen does not let the clerk edit is passed over, not refused; otherwise the
  // value is set and fieldLeft runs the field's check.
  auto typed = [&](F field, std::string& value, const std::string& entry) {
    if (!screen.editable(field)) return true;
    value = entry;
    return screen.fieldLeft(field);
  };
  // The || chain stops at the first refusal, so later fields are not typed.
  if (!typed(F::Company, values.cCompany, v.company) ||
      !typed(F::Farmer, values.cFarmer, v.seller) ||
      !typed(F::Product, values.cProduct, v.product) ||
      !typed(F::Remark1, values.cRemark1, v.remark1) ||
      !typed(F::Remark2, values.cRemark2, v.remark2) ||
      !typed(F::Remark3, values.cRemark3, v.remark3)) {
    return m->refused(v.kind, "a code was refused");
  }
  if (screen.editable(F::Price)) {
    values.cPrice = v.price;
    if (!screen.fieldLeft(F::Price)) return m->refused(v.kind, "the price was refused");
  }
  // The planned weight is used by the reading takeWeight(1) makes; weighOut plans its own before
  // takeWeight(2).
  m->scale.next = v.weightIn;
  screen.takeWeight(1);
  if (!screen.save()) return m->refused(v.kind, "the weigh-in was not saved");
  // The ticket number the save left, trimmed, is what correct and mark later search for.
  return text::trim(values.cTicket);
}

Status DemoDesk::weighOut(const Visit& v) {
  weighing::WeighingScreen& screen = m->weigh(v);
  weighing::WorkingValues& values = screen.values();
  if (values.cStep != Step::WeighOut) return m->refused(v.kind, "no open ticket for " + v.plate);
  using F = weighing::Field;
  // Same pattern as weighIn's typed, for the four numeric fees.
  auto typed = [&](F field, double& value, double entry) {
    if (!screen.editable(field)) return true;
    value = entry;
    return screen.fieldLeft(field);
  };
  if (!typed(F::Adj_W, values.cAdj_W, v.deduction) || !typed(F::Move, values.cMove, v.unloading) ||
      !typed(F::Scale, values.cScale, v.weighingFee) ||
      !typed(F::Adj_M, values.cAdj_M, v.otherDeduction)) {
    return m->refused(v.kind, "a fee was refused");
  }
  m->scale.next = v.weightOut;
  screen.takeWeight(2);
  if (!screen.save()) return m->refused(v.kind, "the weigh-out was not saved");
  return Status::ok();
}

Result<std::string> DemoDesk::saveDocument(const Document& d) {
  // REQUIRES: d.kind is 7-9; only those stations have a money screen.
  accounts::MoneyScreen& screen = *m->stations[static_cast<std::size_t>(d.kind)].money;
  weighing::WorkingValues& values = screen.values();
  m->messages.last.clear();
  screen.newDocument();
  // newDocument does not report a refusal; appending tells whether a new document is open.
  if (!screen.appending()) return m->refused(d.kind, "no new document");
  using F = accounts::Field;
  values.cCompany = d.company;
  bool ok = screen.fieldLeft(F::Company);
  // Product is entered only where the kind's screen has it and the document names one.
  if (ok && screen.hasField(F::Product) && !d.product.empty()) {
    values.cProduct = d.product;
    ok = screen.fieldLeft(F::Product);
  }
  // An empty remark keeps what the new document already holds, but both remark fields and the
  // amount are left even when unchanged, so their checks always run.
  if (!d.remark1.empty()) values.cRemark1 = d.remark1;
  if (!d.remark2.empty()) values.cRemark2 = d.remark2;
  values.cAmount = d.amount;
  ok = ok && screen.fieldLeft(F::Remark1) && screen.fieldLeft(F::Remark2) &&
       screen.fieldLeft(F::Amount);
  if (!ok) return m->refused(d.kind, "a field was refused");
  if (!screen.save()) return m->refused(d.kind, "the document was not saved");
  return text::trim(values.cTicket);
}

Status DemoDesk::correct(int kind, std::string_view ticket, double value) {
  Parts::Station& s = m->stations[static_cast<std::size_t>(kind)];
  weighing::WorkingValues& values = s.session->values();
  // The search runs before the branch so both screen kinds share it; the value is a price for a
  // weighing ticket and an amount for a money document.
  const bool found = m->search(kind, ticket);
  if (s.weighing) {
    if (!found) return m->refused(kind, "ticket not found");
    s.weighing->edit();
    // edit does not report a refusal; the step it leaves behind does.
    if (values.cStep != Step::Edit) return m->refused(kind, "the ticket cannot be edited");
    values.cPrice = value;
    if (!s.weighing->fieldLeft(weighing::Field::Price) || !s.weighing->save()) {
      return m->refused(kind, "the correction was not saved");
    }
    return Status::ok();
  }
  if (!found) return m->refused(kind, "document not found");
  s.money->edit();
  if (!s.money->entering()) return m->refused(kind, "the document cannot be edited");
  values.cAmount = value;
  if (!s.money->fieldLeft(accounts::Field::Amount) || !s.money->save()) {
    return m->refused(kind, "the correction was not saved");
  }
  return Status::ok();
}

Status DemoDesk::mark(int kind, std::string_view ticket) {
  Parts::Station& s = m->stations[static_cast<std::size_t>(kind)];
  if (!m->search(kind, ticket)) return m->refused(kind, "record not found");
  // The deletion question is answered Yes only around toggleDelete, then reset to No.
  m->messages.yes = true;
  if (s.weighing) {
    s.weighing->toggleDelete();
  } else {
    s.money->toggleDelete();
  }
  m->messages.yes = false;
  // toggleDelete flips the mark, so a record already marked ends unmarked and is reported as
  // refused.
  const bool marked =
      s.weighing ? s.weighing->records().shownDeleted() : s.money->records().shownDeleted();
  return marked ? Status::ok() : m->refused(kind, "the record was not marked");
}

Status DemoDesk::closePeriod(Date first, Date last) {
  // The screens stay closed afterwards; nothing here reopens them.
  for (auto& s : m->stations) {
    if (s.weighing) s.weighing->close();
    if (s.money) s.money->close();
  }
  m->messages.last.clear();
  QuietCloseScreens screens;
  close::CloseOptions options;
  options.range = close::DayRange{first, last};
  // false and QuietCloseScreens keep the close from asking anything; any result but Done is
  // reported with the last message shown.
  if (close::CLOSECALC(*m->closeServices, screens, false, options) != close::CloseResult::Done) {
    return invalid("the period close did not finish: " + m->messages.last);
  }
  // The held-back syncs are made only after a finished close, once per file; a failed close leaves
  // them unmade.
  return m->files.syncAll();
}

}  // namespace vemba::demo
