// The weighing screen's controller over real tables with a scripted scale: the buttons by step
// and right level, the fields each step opens, W1/W2, the checks of fields, and a whole
// weigh-in and weigh-out of every kind as an operator drives it.

#include "weighing/WeighingScreen.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "base/Cp874.h"
#include "weighing/RecordingPrinter.h"
#include "weighing/SessionFixture.h"
#include "weighing/TruckLookup.h"

namespace vemba::weighing {
namespace {

using testing::ymd;

// A scale that answers from a script; an empty script is a scale without signal.
class ScriptedScale final : public WeightSource {
 public:
  // Logs which reading was asked for before anything else, so a request on an empty script still
  // shows in asked; answers are taken from the front, one queued weight per expected reading.
  std::optional<long long> READW(int which) override {
    asked.push_back(which);
    if (weights.empty()) return std::nullopt;
    const long long w = weights.front();
    weights.pop_front();
    return w;
  }
  std::deque<long long> weights;
  std::vector<int> asked;
};

// Accepts a code that exists in the open code table and stands the table on it.
class TablePicker final : public yard::CodePicker {
 public:
  explicit TablePicker(storage::Workspace& ws) : m_ws(ws) {}
  // Maps kind 1 to Farmer, 2 to Company and any other value to Product, seeks the trimmed code
  // padded to 10 characters and on a hit writes that padded form back; the return alias is
  // reselected found or not, so the screen keeps working on its own table. The callback is never
  // called.
  bool POPCODE(int kind, std::string& target, std::string_view returnAlias,
               const std::function<void()>& = {}) override {
    const char* alias = kind == 1 ? "Farmer" : kind == 2 ? "Company" : "Product";
    storage::Table* t = m_ws.find(alias);
    bool ok = t != nullptr && t->seek(text::padRight(text::trim(target), 10)).isOk() &&
              t->found();
    if (ok) target = text::padRight(text::trim(target), 10);
    m_ws.select(returnAlias);
    return ok;
  }

 private:
  storage::Workspace& m_ws;
};

// Seeds two merchants, one farmer and one product; CTRUSTEE starts as thirty '6' characters, and
// tests needing another right level rewrite it with the level as its first character.
class WeighingScreenTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    yard.add("Company", {{"CODE", std::string("M01")}, {"NAME", std::string("Merchant one")},
                         {"CREDIT", -1}});
    yard.add("Company", {{"CODE", std::string("M02")}, {"NAME", std::string("Merchant two")},
                         {"CREDIT", -1}});
    yard.add("Farmer", {{"CODE", std::string("F01")}, {"NAME", std::string("Somchai")}});
    yard.add("Product", {{"CODE", std::string("P01")}, {"NAME", std::string("Rice")}});
    services.session.CUSER = "U1";
    services.session.CTRUSTEE = std::string(30, '6');
  }

  // Builds a fresh session, then a picker over that session's workspace, then the screen, since
  // both hold the session's parts; the truck lookup reads the fixture's plate only when weigh()
  // runs, and an empty plate answers kTruckCancelled.
  WeighingScreen& openScreen(int kind) {
    session = std::make_unique<WeighingSession>(kind, services);
    picker = std::make_unique<TablePicker>(session->workspace());
    screen = std::make_unique<WeighingScreen>(
        kind, ScreenParts{*session, *picker, printer, scale,
                          [this](WeighingContext& c) {
                            return plate.empty() ? int{kTruckCancelled} : lookupTruck(c, plate);
                          },
                          {}, [] { return std::uint16_t{77}; }});
    EXPECT_TRUE(screen->open());
    return *screen;
  }

  // Probes every button index below kButtonCount, so a button switched on that a test did not
  // expect also fails the comparison.
  std::set<Button> enabledButtons() const {
    std::set<Button> on;
    for (int b = 0; b < kButtonCount; ++b) {
      if (screen->enabled(static_cast<Button>(b))) on.insert(static_cast<Button>(b));
    }
    return on;
  }
  std::set<Field> editableFields() const {
    std::set<Field> on;
    for (int f = 0; f < kFieldCount; ++f) {
      if (screen->editable(static_cast<Field>(f))) on.insert(static_cast<Field>(f));
    }
    return on;
  }

  // The weigh-in as typed: plate, merchant, seller, product, W1, save.
  void weighIn(const std::string& truck, long long weight) {
    // Fields a kind lacks are skipped through hasField; kind 1 takes its seller from the farmer
    // table, other kinds a second merchant. One weight is queued just before W1 so the scale
    // answers that reading, and a failed save reports the last message shown.
    plate = truck;
    WeighingScreen& s = *screen;
    s.weigh();
    ASSERT_EQ(s.values().cStep, Step::WeighIn);
    s.values().cCompany = "M01";
    ASSERT_TRUE(s.fieldLeft(Field::Company));
    if (s.hasField(Field::Farmer)) {
      s.values().cFarmer = s.kind() == 1 ? "F01" : "M02";
      ASSERT_TRUE(s.fieldLeft(Field::Farmer));
    }
    if (s.hasField(Field::Product)) {
      s.values().cProduct = "P01";
      ASSERT_TRUE(s.fieldLeft(Field::Product));
    }
    scale.weights.push_back(weight);
    s.takeWeight(1);
    ASSERT_TRUE(s.save()) << (messages.last() ? messages.last()->text : "");
  }
  // Expects weigh() to find the open ticket for this plate and switch to weigh-out; print is the
  // single scripted answer to the question save asks.
  void weighOut(const std::string& truck, long long weight, bool print) {
    plate = truck;
    screen->weigh();
    ASSERT_EQ(screen->values().cStep, Step::WeighOut);
    scale.weights.push_back(weight);
    screen->takeWeight(2);
    messages.script({print});
    ASSERT_TRUE(screen->save()) << (messages.last() ? messages.last()->text : "");
  }

  // Read by the truck lookup at each weigh(); empty means the operator cancelled the prompt.
  std::string plate;
  ScriptedScale scale;
  testing::RecordingPrinter printer;
  std::unique_ptr<TablePicker> picker;
  std::unique_ptr<WeighingScreen> screen;
};

using B = Button;
using F = Field;

// Each kind opens on a fresh table, and its set of missing fields must match exactly, so a kind
// that gains or loses a field fails here.
TEST_F(WeighingScreenTest, EachKindShowsItsOwnTitleLabelsAndFields) {
  struct Case {
    int kind;
    const char* title;
    std::vector<const char*> remarks;
    std::set<Field> absent;
  };
  const Case cases[] = {
      {1, "  ส่วนบันทึกข้อมูลการชั่งรับซื้อเข้า", {"ความชื้น", "สิ่งเจือปน", "หมายเหตุ"}, {}},
      {2, "  ส่วนบันทึกข้อมูลการชั่งพ่อค้าตักออก", {"หมายเหตุ", ""},
       {F::Farmer, F::FMname, F::Remark3, F::Price}},
      {3, "  ส่วนบันทึกข้อมูลการชั่งขายโอนระหว่างพ่อค้า", {"ความชื้น", "สิ่งเจือปน", "หมายเหตุ"},
       {F::FMname}},
      {4, "  ส่วนบันทึกข้อมูลการชั่งรับจ้างตาก", {"หมายเหตุ", ""},
       {F::Farmer, F::FMname, F::Remark3, F::Price}},
      {5, "  ส่วนบันทึกข้อมูลการชั่งพ่อค้าเทรวมกอง", {"หมายเหตุ", ""},
       {F::Farmer, F::FMname, F::Remark3, F::Price}},
      {6, "  ส่วนบันทึกข้อมูลการรับจ้างชั่งรถ", {"หมายเหตุ"},
       {F::Farmer, F::FMname, F::Product, F::Remark2, F::Remark3, F::Price, F::Move, F::Adj_M,
        F::Adj_W}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    WeighingScreen& s = openScreen(c.kind);
    EXPECT_EQ(s.title(), text::th(c.title));
    // Only the labels listed are compared; a kind may have more.
    for (std::size_t i = 0; i < c.remarks.size(); ++i) {
      EXPECT_EQ(s.remarkLabels()[i], text::th(c.remarks[i]));
    }
    std::set<Field> absent;
    for (int f = 0; f < kFieldCount; ++f) {
      if (!s.hasField(static_cast<Field>(f))) absent.insert(static_cast<Field>(f));
    }
    EXPECT_EQ(absent, c.absent);
    EXPECT_EQ(s.values().cRecP, "Rec.:1/0");  // an empty table stands on the blank record
    EXPECT_TRUE(editableFields().empty());
    // Closed before the next kind, because openScreen replaces the session this screen was built
    // on.
    screen->close();
  }
}

TEST_F(WeighingScreenTest, LabelsComeFromTheConfigurationFile) {
  // Only Remark12 is set in the configuration, so the first label keeps its built-in text.
  ASSERT_TRUE(yard.config->SET("Name", "Remark12", text::th("ทะเบียนพ่วง")).isOk());
  WeighingScreen& s = openScreen(1);
  EXPECT_EQ(s.remarkLabels()[1], text::th("ทะเบียนพ่วง"));
  EXPECT_EQ(s.remarkLabels()[0], text::th("ความชื้น"));
}

TEST_F(WeighingScreenTest, RightLevelTakesButtonsAwayWhileBrowsing) {
  openScreen(1);
  // One ticket is weighed in at the default right level first, so every level below browses a
  // record waiting for weigh-out.
  weighIn("80-1234", 12340);
  screen->close();
  struct Case {
    char level;
    std::set<Button> extra;  // beyond navigation, search and close
  };
  const Case cases[] = {{'1', {}},
                        {'2', {B::Print}},
                        {'3', {B::Print, B::Weigh}},
                        {'4', {B::Print, B::Weigh, B::Edit}},
                        {'5', {B::Print, B::Weigh, B::Edit, B::Delete}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Only the first character carries the level; the rest are zeros.
    services.session.CTRUSTEE = std::string(1, c.level) + std::string(29, '0');
    openScreen(1);
    std::set<Button> want = {B::Previous, B::Next, B::First, B::Last, B::Search, B::Close};
    want.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(enabledButtons(), want);
    screen->weigh();  // refused below level 3; from 3 the open ticket is weighed out
    EXPECT_EQ(screen->values().cStep, c.level >= '3' ? Step::WeighOut : Step::Browse);
    screen->cancel();
    screen->close();
  }
}

TEST_F(WeighingScreenTest, EveryKindWeighsInAndOutThroughTheButtons) {
  for (int kind = 1; kind <= 6; ++kind) {
    SCOPED_TRACE(kind);
    WeighingScreen& s = openScreen(kind);
    plate = "80-1234";
    s.weigh();
    ASSERT_EQ(s.values().cStep, Step::WeighIn);
    // Each kind has its own table, so every kind's first ticket is 000001.
    EXPECT_EQ(s.values().cTicket, "000001");
    EXPECT_EQ(s.values().cTruck.substr(0, 7), "80-1234");
    // The weigh-in time comes from the fixture clock, which the end of each loop sets back to
    // 10:00.
    EXPECT_EQ(s.values().cTmin, "10:00:00");
    EXPECT_EQ(s.values().cPrice, s.info().hasPrice ? 4500 : 0);
    // While a weigh-in is open only Cancel, Close and W1 are on, and the screen refuses to close.
    EXPECT_EQ(enabledButtons(), (std::set<Button>{B::Cancel, B::Close, B::W1}));
    EXPECT_EQ(s.takeFocusField(), Field::Company);
    EXPECT_FALSE(s.mayClose());
    const std::set<Field> open = editableFields();
    EXPECT_FALSE(open.count(F::Win));  // the weight comes only from the scale
    EXPECT_FALSE(open.count(F::Move));
    EXPECT_TRUE(open.count(F::Company));
    // Cancelling drops the unsaved weigh-in, so weighIn below starts again from browsing.
    screen->cancel();
    EXPECT_TRUE(s.mayClose());

    weighIn("80-1234", 12000);
    EXPECT_EQ(s.values().cStat, text::th("รอชั่งออก"));
    EXPECT_EQ(s.values().cRecP, "Rec.:1/1");

    // An hour later on the same day, so the weigh-out time differs from the weigh-in's.
    clock.set(DateTime{ymd(2026, 3, 2), 11 * 3600});
    plate = "80-1234";
    s.weigh();
    ASSERT_EQ(s.values().cStep, Step::WeighOut);
    EXPECT_EQ(s.values().cWin, 12000);
    EXPECT_EQ(enabledButtons(), (std::set<Button>{B::Cancel, B::Close, B::W2}));
    EXPECT_EQ(editableFields().count(F::Scale), 1u);
    scale.weights.push_back(2000);
    s.takeWeight(2);
    EXPECT_EQ(s.values().cWout, 2000);
    // Net is the weigh-in less the weigh-out: 12000 - 2000 = 10000.
    EXPECT_EQ(s.values().cNet, 10000);
    // A taken W2 swaps the W2 button for Save.
    EXPECT_EQ(enabledButtons(), (std::set<Button>{B::Cancel, B::Close, B::Save}));
    EXPECT_TRUE(s.takeFocusSave());
    messages.script({true});
    ASSERT_TRUE(s.save());
    EXPECT_EQ(s.values().cStat, text::th("ชั่งเสร็จแล้ว"));
    EXPECT_EQ(printer.jobs.back().form, "Ticket" + std::to_string(kind) + "2");
    // Completing the ticket adds one to the merchant's Q_W column for this kind on that day.
    EXPECT_EQ(statusValue(ymd(2026, 3, 2), "M01", ("Q_W" + std::to_string(kind)).c_str()), 1);

    s.print();
    EXPECT_EQ(printer.jobs.back(),
              (testing::RecordingPrinter::Job{kind, "Ticket" + std::to_string(kind) + "2",
                                              "wdata->print2", true}));
    // Put back so the next kind's weigh-in time is 10:00:00 again.
    clock.set(DateTime{ymd(2026, 3, 2), 10 * 3600});
    screen->close();
  }
}

TEST_F(WeighingScreenTest, NoReadingChangesNothingAndCancelledPromptStaysBrowsing) {
  WeighingScreen& s = openScreen(1);
  // An empty plate makes the truck lookup answer kTruckCancelled, so weigh() stays in Browse.
  plate.clear();
  s.weigh();
  EXPECT_EQ(s.values().cStep, Step::Browse);
  plate = "80-1234";
  s.weigh();
  s.takeWeight(1);  // the scale gives nothing
  // The scale was asked once, for reading 1, though it answered nothing; the weight stays 0, W1
  // stays on for a retry and Save stays off.
  EXPECT_EQ(scale.asked, std::vector<int>{1});
  EXPECT_EQ(s.values().cWin, 0);
  EXPECT_TRUE(s.enabled(B::W1));
  EXPECT_FALSE(s.enabled(B::Save));
  EXPECT_FALSE(s.save());
}

TEST_F(WeighingScreenTest, SealFailedOpenTicketCannotBeWeighedOut) {
  WeighingScreen& s = openScreen(1);
  weighIn("80-1234", 12000);
  storage::Table& t = session->wdata();
  ASSERT_TRUE(t.lockRecord().isOk());
  // Changing TMIN straight in the table alters a sealed field, so the stored seal no longer holds
  // when the ticket is read back.
  ASSERT_TRUE(t.putText(*t.fieldIndex("TMIN"), "07:00:00").isOk());
  ASSERT_TRUE(t.commit().isOk());
  ASSERT_TRUE(t.unlock().isOk());
  plate = "80-1234";
  s.weigh();
  ASSERT_EQ(s.values().cStep, Step::WeighOut);
  EXPECT_EQ(s.values().cStat, text::th("ถูกแก้ไข"));
  // With the seal broken W2 is off, and takeWeight(2) does not reach the scale.
  EXPECT_FALSE(s.enabled(B::W2));
  s.takeWeight(2);
  EXPECT_TRUE(scale.asked.size() == 1u);  // only the weigh-in's reading
  s.cancel();
  s.edit();  // it can still be corrected
  EXPECT_EQ(s.values().cStep, Step::Edit);
}

TEST_F(WeighingScreenTest, EditOpensStoredFieldsOnlyByFactSwitchAndAccessCode) {
  struct Case {
    const char* fact;
    const char* track;
    char level;
    bool dates, weights;
  };
  // Dates and times open only with CCLOCK set to C; both weights open only with CWEDIT 7851 at
  // level 6, while level 5 or another CWEDIT keeps them closed. The codes and charges open in
  // every case.
  const Case cases[] = {{"N", "", '6', false, false},    {"C", "", '6', true, false},
                        {"N", "7851", '6', false, true}, {"N", "7851", '5', false, false},
                        {"C", "1234", '6', true, false}};
  // A completed ticket is made once at the default level, then edited under each setting.
  openScreen(1);
  weighIn("80-1234", 12000);
  weighOut("80-1234", 2000, false);
  screen->close();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fact) + "/" + c.track + "/" + c.level);
    yard.settings.CCLOCK = c.fact;
    yard.settings.CWEDIT = c.track;
    services.session.CTRUSTEE = std::string(1, c.level) + std::string(29, '0');
    WeighingScreen& s = openScreen(1);
    s.edit();
    ASSERT_EQ(s.values().cStep, Step::Edit);
    const std::set<Field> open = editableFields();
    for (Field f : {F::Ticket, F::Truck, F::Dayin, F::Tmin, F::DayOut, F::TmOut}) {
      EXPECT_EQ(open.count(f), c.dates ? 1u : 0u) << static_cast<int>(f);
    }
    EXPECT_EQ(open.count(F::Win) + open.count(F::Wout), c.weights ? 2u : 0u);
    for (Field f : {F::Company, F::Price, F::Move, F::Scale, F::Adj_W, F::Adj_M}) {
      EXPECT_EQ(open.count(f), 1u) << static_cast<int>(f);
    }
    EXPECT_TRUE(s.enabled(B::Save));
    EXPECT_FALSE(s.mayClose());
    s.cancel();
    screen->close();
  }
}

TEST_F(WeighingScreenTest, LockDateGuardsEditsAndTypedDates) {
  WeighingScreen& s = openScreen(1);
  weighIn("80-1234", 12000);
  weighOut("80-1234", 2000, false);
  // A lock date after the ticket's day refuses the edit, and the message names the lock date.
  yard.settings.CLOCKAC = ymd(2026, 3, 3);
  s.edit();
  EXPECT_EQ(s.values().cStep, Step::Browse);
  EXPECT_EQ(messages.last()->text, text::th("ห้ามแก้ไขข้อมูลก่อนหน้า 03/03/2026"));

  yard.settings.CLOCKAC = ymd(2026, 3, 1);
  yard.settings.CCLOCK = "C";
  s.edit();
  ASSERT_EQ(s.values().cStep, Step::Edit);
  s.values().cDayin = ymd(2026, 2, 28);
  EXPECT_FALSE(s.fieldLeft(F::Dayin));
  EXPECT_EQ(messages.last()->text, text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"));
  // A date equal to the lock date is accepted; only earlier ones are refused.
  s.values().cDayin = ymd(2026, 3, 1);
  EXPECT_TRUE(s.fieldLeft(F::Dayin));
}

TEST_F(WeighingScreenTest, PickersFillNamesAndUnknownCodesKeepTheFocus) {
  for (int kind : {1, 3}) {
    SCOPED_TRACE(kind);
    WeighingScreen& s = openScreen(kind);
    plate = "80-1234";
    s.weigh();
    // An unknown code makes fieldLeft return false, so the focus stays on the field.
    s.values().cCompany = "NOPE";
    EXPECT_FALSE(s.fieldLeft(F::Company));
    s.values().cCompany = "M01";
    EXPECT_TRUE(s.fieldLeft(F::Company));
    EXPECT_EQ(text::trim(s.values().cComName), "Merchant one");
    // Kind 1 takes the seller from the farmer table and keeps a name the operator typed; kind 3
    // takes a second merchant, whose name is filled from the merchant table.
    s.values().cFarmer = kind == 1 ? "F01" : "M02";
    if (kind == 1) s.values().cFMname = "Typed name";
    EXPECT_TRUE(s.fieldLeft(F::Farmer));
    EXPECT_EQ(text::trim(s.values().cFMname), kind == 1 ? "Typed name" : "Merchant two");
    s.cancel();
    screen->close();
  }
}

TEST_F(WeighingScreenTest, DeleteMarkedRecordCannotBeEditedOrPrinted) {
  WeighingScreen& s = openScreen(1);
  weighIn("80-1234", 12000);
  // The scripted yes answers the question toggleDelete asks.
  messages.script({true});
  s.toggleDelete();
  EXPECT_EQ(s.values().cStat, text::th("สั่งลบ"));
  EXPECT_FALSE(s.enabled(B::Edit));
  EXPECT_FALSE(s.enabled(B::Print));
  EXPECT_TRUE(s.enabled(B::Delete));
}

}  // namespace
}  // namespace vemba::weighing
