// The merchant balances screen and its editor over real tables: the grid's cells, the buttons
// by level, the (date, merchant) pair refused at the merchant field and again at saving, and
// what the editor writes.

#include "accounts/BalanceEditor.h"
#include "accounts/BalanceScreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "accounts/MoneyFixture.h"
#include "base/Picture.h"
#include "codes/CodeYard.h"
#include "support/ErrorLog.h"
#include "weighing/FieldRead.h"
#include "yard/TableCatalog.h"

namespace vemba::accounts {
namespace {

using testing::ymd;

class BalanceScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    yard.config.settings.CLOCKAC = Date();
    yard.add(codes::kMerchant, {{"M01", "Merchant one"}, {"M02", "Merchant two"}});
    // A row made by a posting, and one of a merchant since removed from the company table.
    addStatus(ymd(2026, 3, 1), "M01", 0, 0, {{"M_IN", 50000}, {"Q_R1", 1}});
    addStatus(ymd(2026, 3, 1), "X99", 1200, 3456.5);
  }

  std::string statusFile() {
    return (yard.config.paths.resolve(yard.config.settings.CDRV2) / "status.DBF").string();
  }

  void addStatus(Date day, const char* code, double quantity, double money,
                 std::initializer_list<std::pair<const char*, double>> more = {}) {
    auto opened = storage::Table::open(yard.files, statusFile(), {.clock = yard.services.clock});
    ASSERT_TRUE(opened.isOk()) << opened.status().message();
    storage::Table& t = **opened;
    yard::ExprKeyCompiler keys;
    const std::string index = statusFile().substr(0, statusFile().size() - 4) + ".NTX";
    ASSERT_TRUE(t.openIndex(index, keys).isOk());
    ASSERT_TRUE(t.append().isOk());
    ASSERT_TRUE(t.putDate(*t.fieldIndex("DATE"), day).isOk());
    ASSERT_TRUE(t.putText(*t.fieldIndex("CODE"), code).isOk());
    ASSERT_TRUE(t.putNumber(*t.fieldIndex("P_BEG"), quantity).isOk());
    ASSERT_TRUE(t.putNumber(*t.fieldIndex("M_BEG"), money).isOk());
    for (const auto& [field, value] : more) {
      ASSERT_TRUE(t.putNumber(*t.fieldIndex(field), value).isOk());
    }
    ASSERT_TRUE(t.commit().isOk());
    ASSERT_TRUE(t.close().isOk());
  }

  BalanceScreen& open(int level) {
    screen = std::make_unique<BalanceScreen>(yard.context, level);
    EXPECT_TRUE(screen->open()) << (yard.messages.last() ? yard.messages.last()->text : "");
    return *screen;
  }

  // The rows as the grid shows them, trimmed.
  std::vector<std::vector<std::string>> rows() {
    std::vector<std::vector<std::string>> shown;
    grid::TableRows& r = screen->rows();
    r.invalidate();
    for (std::int64_t n = 0; n < r.rowCount(); ++n) {
      auto cells = r.readRow(n).cells;
      for (auto& cell : cells) cell = text::trim(cell);
      shown.push_back(cells);
    }
    return shown;
  }

  void standOn(Date day, const char* code) {
    storage::Table& t = screen->status();
    ASSERT_TRUE(t.seek(day.toYmd() + text::padRight(code, 10)).isOk());
    ASSERT_TRUE(t.found());
  }

  double stored(Date day, const char* code, const char* field) {
    storage::Table& t = screen->status();
    EXPECT_TRUE(t.seek(day.toYmd() + text::padRight(code, 10)).isOk());
    return t.found() ? weighing::numberOf(t, field) : -1;
  }

  const std::string& lastMessage() {
    static const std::string none;
    return yard.messages.last() ? yard.messages.last()->text : none;
  }

  testing::CodeYard yard;
  testing::TablePicker picker{yard.workspace};
  std::unique_ptr<BalanceScreen> screen;
};

TEST_F(BalanceScreenTest, RowsShowTheLinkedNameOrNothingForAnUnknownMerchant) {
  open(6);
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0][0], "01/03/2026");
  EXPECT_EQ(shown[0][1], "M01");
  EXPECT_EQ(shown[0][2], "Merchant one");
  EXPECT_EQ(shown[1][1], "X99");
  EXPECT_EQ(shown[1][2], "");
  const app::Settings& settings = yard.config.settings;
  EXPECT_EQ(shown[1][3], text::trim(picture::formatNumber(1200, settings.FMQTY)));
  EXPECT_EQ(shown[1][4], text::trim(picture::formatNumber(3456.5, settings.FMTOTAL)));
  EXPECT_NE(shown[1][4].find("3,456.5"), std::string::npos);
}

TEST_F(BalanceScreenTest, ButtonsByLevel) {
  struct Case {
    int level;
    bool add, edit, del;
  };
  const Case cases[] = {{2, false, false, false}, {3, true, false, false},
                        {4, true, true, false},   {5, true, true, true},
                        {6, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    BalanceScreen& s = open(c.level);
    EXPECT_EQ(s.mayAdd(), c.add);
    EXPECT_EQ(s.mayEdit(), c.edit);
    EXPECT_EQ(s.mayDelete(), c.del);
    s.close();
  }
}

TEST_F(BalanceScreenTest, LevelThreeAddsARowButCannotMarkOne) {
  BalanceScreen& s = open(3);
  BalanceEditor editor(s, picker, true);
  ASSERT_TRUE(editor.begin());
  EXPECT_EQ(editor.date, ymd(2026, 3, 2));
  editor.code = "M02";
  ASSERT_TRUE(editor.codeLeft());
  EXPECT_EQ(text::trim(editor.name), "Merchant two");
  editor.quantity = 800;
  editor.money = 25000;
  ASSERT_TRUE(editor.save());
  EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 2), "M02", "P_BEG"), 800);
  EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 2), "M02", "M_BEG"), 25000);
  EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 2), "M02", "M_IN"), 0);
  EXPECT_EQ(rows().size(), 3u);

  yard.messages.script({true});
  standOn(ymd(2026, 3, 2), "M02");
  s.toggleDelete();
  EXPECT_FALSE(*s.status().deleted());
}

// The pair of an existing row is refused when the merchant field is left, and again when the
// date is changed afterwards without passing the merchant field.
TEST_F(BalanceScreenTest, DuplicatePairIsRefusedAtTheFieldAndAtSaving) {
  BalanceScreen& s = open(6);
  {
    BalanceEditor editor(s, picker, true);
    ASSERT_TRUE(editor.begin());
    editor.date = ymd(2026, 3, 1);
    editor.code = "M01";
    EXPECT_FALSE(editor.codeLeft());
    EXPECT_EQ(lastMessage(), text::th("รหัสนี้มีในตารางข้อมูลแล้ว !"));
  }
  {
    BalanceEditor editor(s, picker, true);
    ASSERT_TRUE(editor.begin());
    editor.code = "M01";
    ASSERT_TRUE(editor.codeLeft());  // 02/03 has no row for M01
    editor.date = ymd(2026, 3, 1);
    ASSERT_TRUE(editor.dateLeft());
    yard.messages.clear();
    EXPECT_FALSE(editor.save());
    EXPECT_EQ(lastMessage(), text::th("รหัสนี้มีในตารางข้อมูลแล้ว !"));
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 1), "M01", "M_IN"), 50000);
  }
  {
    // An edit moving the unknown merchant's row onto M01's day is refused the same way.
    standOn(ymd(2026, 3, 1), "X99");
    BalanceEditor editor(s, picker, false);
    ASSERT_TRUE(editor.begin());
    editor.code = "M02";
    ASSERT_TRUE(editor.codeLeft());
    editor.code = "M01";  // typed again after the check, as a changed date would be
    EXPECT_FALSE(editor.save());
    EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 1), "X99", "P_BEG"), 1200);
  }
}

TEST_F(BalanceScreenTest, EditingKeepsThePairAndTheMark) {
  BalanceScreen& s = open(6);
  standOn(ymd(2026, 3, 1), "M01");
  yard.messages.script({true});
  s.toggleDelete();
  ASSERT_TRUE(*s.status().deleted());

  BalanceEditor editor(s, picker, false);
  ASSERT_TRUE(editor.begin());
  EXPECT_EQ(text::trim(editor.name), "Merchant one");
  EXPECT_TRUE(editor.codeLeft());  // its own pair passes
  editor.quantity = 5000;
  editor.money = 70000.25;
  ASSERT_TRUE(editor.save());
  EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 1), "M01", "P_BEG"), 5000);
  EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 1), "M01", "M_BEG"), 70000.25);
  EXPECT_DOUBLE_EQ(stored(ymd(2026, 3, 1), "M01", "M_IN"), 50000);
  EXPECT_TRUE(*s.status().deleted());
  EXPECT_EQ(rows().size(), 2u);
}

TEST_F(BalanceScreenTest, EditorChecksAndEmptyValues) {
  BalanceScreen& s = open(6);
  // Past the last row there is nothing to edit.
  ASSERT_TRUE(s.status().goTo(0).isOk());
  BalanceEditor past(s, picker, false);
  EXPECT_FALSE(past.begin());
  EXPECT_EQ(lastMessage(), text::th("ไม่มีข้อมูลในตารางรหัส !"));

  yard.config.settings.CLOCKAC = ymd(2026, 3, 2);
  BalanceEditor editor(s, picker, true);
  ASSERT_TRUE(editor.begin());
  editor.date = ymd(2026, 3, 1);
  EXPECT_FALSE(editor.dateLeft());
  EXPECT_EQ(lastMessage(), text::th("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"));
  editor.date = Date();
  EXPECT_FALSE(editor.dateLeft());
  editor.code = "NOPE";
  EXPECT_FALSE(editor.codeLeft());
  // Saved without a date or merchant: nothing is written, the dialog closes.
  editor.code = std::string(10, ' ');
  editor.date = ymd(2026, 3, 4);
  EXPECT_TRUE(editor.save());
  EXPECT_EQ(rows().size(), 2u);
}

// A run-time error raised while the balances screen is open writes Error.log with both of its
// tables: alias, the record each stands on, the order in use and the relation between them.
// Once the screen's session has closed, no table of it is listed any more.
TEST_F(BalanceScreenTest, ErrorLogListsTheScreensTablesWithRecordAndOrder) {
  platform::FixedClock clock{{ymd(2026, 3, 2), 9 * 3600}};
  const auto logFile = yard.folder() / "Error.log";
  open(6);
  standOn(ymd(2026, 3, 1), "X99");
  const std::uint32_t recNo = screen->status().recNo();
  const std::string log = testing::raiseIntoErrorLog(clock, yard.openTables, logFile);
  const auto databases = log.find("DataBases in use");
  ASSERT_NE(databases, std::string::npos) << log;
  // The block of one table: from its alias line to the next table's.
  auto block = [&](const char* alias) {
    const auto at = log.find(alias, databases);
    if (at == std::string::npos) return std::string();
    const auto next = log.find("RddName", log.find("RddName", at) + 1);
    return log.substr(at, next == std::string::npos ? std::string::npos : next - at);
  };
  const std::string status = block("=> STATUS");  // the selected table
  ASSERT_FALSE(status.empty()) << log;
  EXPECT_NE(status.find("    " + std::to_string(recNo) + "    "), std::string::npos) << status;
  EXPECT_NE(status.find("=> " + yard::statusTable().indexes[0].key), std::string::npos) << status;
  EXPECT_NE(status.find("TO CODE INTO COMPANY"), std::string::npos) << status;
  const std::string company = block("COMPANY         ");
  ASSERT_FALSE(company.empty()) << log;
  EXPECT_NE(company.find("=> " + yard::codeTable(codes::kMerchant).indexes[0].key),
            std::string::npos)
      << company;

  screen->close();
  const std::string after = testing::raiseIntoErrorLog(clock, yard.openTables, logFile);
  EXPECT_EQ(after.find("STATUS", after.find("DataBases in use")), std::string::npos) << after;
}

}  // namespace
}  // namespace vemba::accounts
