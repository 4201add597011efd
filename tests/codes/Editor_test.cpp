// The code table editors: the code and name checks with the duplicate check, the defaults of a
// new merchant, what each editor writes, and where a new record shows in the grid.

#include <gtest/gtest.h>

#include "CodeYard.h"
#include "codes/CodeBrowser.h"
#include "codes/CodeEditor.h"
#include "grid/GridRoutines.h"
#include "grid/HeadlessGrid.h"

namespace vemba::codes {
namespace {

using text::th;

// browse() replaces m_browser on every call. The browser is kept in the fixture so the table the
// editor works on outlives the editor, and so tests can check where check, save and cancel leave
// that table.
class EditorTest : public ::testing::Test {
 protected:
  // A menu-mode browser on `kind` standing on `code` (first record when empty).
  CodeBrowser& browse(int kind, const std::string& code = "") {
    m_browser = std::make_unique<CodeBrowser>(y.context, CodeBrowser::Mode::Menu, kind, "", 6);
    EXPECT_EQ(m_browser->open(), CodeBrowser::Opening::Browse);
    // The filter field is 20 characters wide. Filtering stands the browser on the first code that
    // begins with the text, and on the first record when the text is empty.
    m_browser->filterText = text::padRight(code, 20);
    m_browser->filter();
    return *m_browser;
  }
  CodeEditor edit(int kind, const std::string& code, bool isNew = false, int level = 6) {
    CodeBrowser& b = browse(kind, code);
    return CodeEditor(y.context, b.table(), kind, isNew, level);
  }
  // Asking for a field the editor lacks throws with its name, so the test fails loudly instead of
  // returning a reference to nothing.
  const EditorField& field(CodeEditor& e, const char* name) {
    for (const auto& f : e.fields()) {
      if (f.name == name) return f;
    }
    throw std::runtime_error(name);
  }

  testing::CodeYard y;
  std::unique_ptr<CodeBrowser> m_browser;
};

TEST_F(EditorTest, TheCodeMustBeFilledInAndNotBeAnotherRecordsCode) {
  struct Case {
    bool isNew;
    const char* typed;
    bool passes;
    bool duplicateMessage;
  };
  const Case cases[] = {
      {true, "F001", false, true},  // another record's code
      {true, "f001", false, true},  // typed in lower case, compared in upper case
      {true, "F00", true, false},   // a code is never matched by a longer one
      {true, "", false, false},     // empty: refused without a message
      {true, "F009", true, false},
      {false, "F002", true, false},  // a stored record keeping its code
      {false, "F003", false, true},  // a stored record taking another's code
      {false, "F002X", true, false},
  };
  for (const Case& c : cases) {
    y.messages.clear();
    // Every case starts on F002. For a new record, begin() leaves the table at eof, which the last
    // assertion relies on.
    CodeEditor e = edit(kFarmer, "F002", c.isNew);
    ASSERT_TRUE(e.begin());
    // Codes are 10 wide. check() upper-cases the field in place, as the next assertion shows.
    // Comparison is at that full width, so "F00       " does not match "F001      ".
    e.text("CODE") = text::padRight(c.typed, 10);
    EXPECT_EQ(e.check(field(e, "CODE")), c.passes) << c.typed;
    EXPECT_EQ(e.text("CODE"), text::upper(text::padRight(c.typed, 10)));
    if (c.duplicateMessage) {
      ASSERT_EQ(y.messages.shown().size(), 1u) << c.typed;
      EXPECT_EQ(y.messages.last()->text, th("รหัสนี้มีในตารางข้อมูลแล้ว !"));
      EXPECT_EQ(y.messages.last()->title, th("คำเตือน"));
      EXPECT_EQ(y.messages.last()->kind, MessageKind::Alert);
    } else {
      EXPECT_TRUE(y.messages.shown().empty()) << c.typed;
    }
    // The check leaves the table where the editor had it.
    EXPECT_EQ(m_browser->table().eof(), c.isNew);
  }
}

TEST_F(EditorTest, SavingChecksEveryFieldSoNoEmptyNameIsStored) {
  CodeEditor e = edit(kFarmer, "", true);
  ASSERT_TRUE(e.begin());
  e.text("CODE") = text::padRight("f010", 10);
  grid::HeadlessGrid grid(m_browser->rows());
  // NAME is refused because it is still blank, and CODE is not, so a save at this point must fail
  // before writing.
  ASSERT_NE(e.firstRefused(), nullptr);
  EXPECT_EQ(e.firstRefused()->name, "NAME");
  EXPECT_FALSE(e.save(grid));
  // The demonstration yard holds five farmers, so this count shows the refused save stored
  // nothing.
  EXPECT_EQ(y.storedCount(kFarmer), 5);

  e.text("NAME") = text::padRight(th("นายใหม่"), 30);
  e.text("ADDR1") = text::padRight(th("บ้านเลขที่ 1"), 40);
  EXPECT_TRUE(e.save(grid));
  EXPECT_EQ(y.storedText(kFarmer, "F010", "NAME"), text::padRight(th("นายใหม่"), 30));
  EXPECT_EQ(text::trim(y.storedText(kFarmer, "F010", "ADDR1")), th("บ้านเลขที่ 1"));
  // After a save the table is left unlocked.
  EXPECT_FALSE(m_browser->table().isLocked());
}

TEST_F(EditorTest, AnAppendedRecordIsHighlightedAtItsScreenRow) {
  // 45 codes K10..K54 (15 rows on screen): a new K111 sorts third (after K10 and K11), then a
  // new K475 sorts 40th (after K47, the 39th), and A1 first.
  std::vector<testing::Code> codes;
  for (int i = 10; i < 55; ++i) codes.push_back({"K" + std::to_string(i), "x"});
  y.add(kProduct, codes);
  struct Case {
    const char* code;
    int row;
  };
  // The cases run in order, and each saved code stays in the table. That is why K475 counts K111
  // among the codes before it. The grid shows 15 rows, so K475 in 40th place is scrolled into the
  // last screen row, 15.
  for (const Case c : {Case{"K111", 3}, Case{"K475", 15}, Case{"A1", 1}}) {
    CodeEditor e = edit(kProduct, "K", true);
    ASSERT_TRUE(e.begin());
    e.text("CODE") = text::padRight(c.code, 10);
    e.text("NAME") = text::padRight("new", 40);
    grid::HeadlessGrid grid(m_browser->rows(), 15);
    ASSERT_TRUE(e.save(grid)) << c.code;
    // After a save the table stands on the new record; field 0 holds its code.
    EXPECT_EQ(text::trim(*m_browser->table().text(0)), c.code);
    EXPECT_EQ(grid.screenRow(), c.row) << c.code;
  }
}

TEST_F(EditorTest, ANewMerchantStartsFromTheSystemsTermsAndIsWrittenWhole) {
  app::Settings& s = y.config.settings;
  // Comma operators set the four credit levels; the rates are set on the next line. A new merchant
  // copies both sets, so LEVEL3 becomes 100000 and INT_R5 becomes 2.5.
  s.CLEVEL1 = 10000, s.CLEVEL2 = 50000, s.CLEVEL3 = 100000, s.CLEVEL4 = 500000;
  s.CINT_R1 = 1.5, s.CINT_R2 = 1.75, s.CINT_R3 = 2, s.CINT_R4 = 2.25, s.CINT_R5 = 2.5;
  CodeEditor e = edit(kMerchant, "", true);
  ASSERT_TRUE(e.begin());
  EXPECT_EQ(e.title(), th("  เพิ่มข้อมูลรหัสพ่อค้า"));
  EXPECT_EQ(e.number("CREDIT"), -1);
  EXPECT_EQ(e.number("SERVICE"), 0);
  EXPECT_EQ(e.text("LEVELC"), "-");
  EXPECT_EQ(e.text("LOCK"), "N");
  EXPECT_EQ(e.text("SERVAR"), "N");
  EXPECT_EQ(e.number("LEVEL3"), 100000);
  EXPECT_EQ(e.number("INT_R5"), 2.5);
  EXPECT_EQ(e.text("NAME"), std::string(40, ' '));

  struct Limit {
    const char* field;
    double value;
    bool passes;
  };
  // CREDIT starts at -1. Checks accept -1 and 0 but refuse -2, so -1 is the lowest credit allowed.
  for (const Limit l :
       {Limit{"CREDIT", -1, true}, Limit{"CREDIT", -2, false}, Limit{"CREDIT", 0, true}}) {
    e.number(l.field) = l.value;
    EXPECT_EQ(e.check(field(e, l.field)), l.passes) << l.value;
  }
  // LOCK refuses "X". "Y" is then set and is what gets stored.
  e.text("LOCK") = "X";
  EXPECT_FALSE(e.check(field(e, "LOCK")));
  e.text("LOCK") = "Y";

  e.text("CODE") = text::padRight("C010", 10);
  e.text("NAME") = text::padRight(th("ร้านใหม่"), 40);
  e.text("PASSWORD") = text::padRight("NEW", 10);
  e.number("CREDIT") = 250000;
  grid::HeadlessGrid grid(m_browser->rows());
  ASSERT_TRUE(e.save(grid));
  EXPECT_EQ(y.storedNumber(kMerchant, "C010", "CREDIT"), 250000);
  // LEVEL2 and INT_R2 were never touched here. Finding them stored shows the whole record is
  // written, defaults included.
  EXPECT_EQ(y.storedNumber(kMerchant, "C010", "LEVEL2"), 50000);
  EXPECT_EQ(y.storedNumber(kMerchant, "C010", "INT_R2"), 1.75);
  EXPECT_EQ(y.storedText(kMerchant, "C010", "LEVELC"), "-");
  EXPECT_EQ(y.storedText(kMerchant, "C010", "LOCK"), "Y");
  EXPECT_EQ(text::trim(y.storedText(kMerchant, "C010", "PASSWORD")), "NEW");
}

TEST_F(EditorTest, AStoredMerchantsEmptySwitchesAreShownAndSavedAsTheirMeaning) {
  // add() writes only CODE and NAME. The editor shows the blank switches as "-" and "N", and
  // saving writes those values back.
  y.add(kMerchant, {{"C020", th("ร้านเก่า")}});  // LEVELC, LOCK and SERVAR blank
  CodeEditor e = edit(kMerchant, "C020");
  ASSERT_TRUE(e.begin());
  EXPECT_EQ(e.title(), th("  แก้ไขข้อมูลรหัสพ่อค้าเดิม"));
  EXPECT_EQ(e.text("LEVELC"), "-");
  EXPECT_EQ(e.text("LOCK"), "N");
  EXPECT_EQ(e.text("SERVAR"), "N");
  EXPECT_EQ(e.number("CREDIT"), 0);  // a stored record keeps its values: no defaults
  grid::HeadlessGrid grid(m_browser->rows());
  ASSERT_TRUE(e.save(grid));
  EXPECT_EQ(y.storedText(kMerchant, "C020", "LEVELC"), "-");
  EXPECT_EQ(y.storedText(kMerchant, "C020", "SERVAR"), "N");
}

TEST_F(EditorTest, TheEmployeeEditorWritesOnlyCodeAndName) {
  const std::string password = y.storedText(kEmployee, "SOMPONG", "PASS_W");
  const std::string rights = y.storedText(kEmployee, "SOMPONG", "TRUSTEE");
  // The field list is CODE and NAME at both levels. Only level 6 offers the password and rights
  // buttons on a stored employee, and a new employee never gets them.
  for (int level : {5, 6}) {
    CodeEditor e = edit(kEmployee, "SOMPONG", false, level);
    ASSERT_TRUE(e.begin());
    EXPECT_EQ(e.offersUserButtons(), level == 6);
    std::vector<std::string> names;
    for (const auto& f : e.fields()) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"CODE", "NAME"}));
  }
  CodeEditor added = edit(kEmployee, "", true, 6);
  ASSERT_TRUE(added.begin());
  EXPECT_FALSE(added.offersUserButtons());

  CodeEditor e = edit(kEmployee, "SOMPONG", false, 6);
  ASSERT_TRUE(e.begin());
  e.text("NAME") = text::padRight(th("นายสมพงษ์ ชั่งดี"), 40);
  grid::HeadlessGrid grid(m_browser->rows());
  ASSERT_TRUE(e.save(grid));
  EXPECT_EQ(text::trim(y.storedText(kEmployee, "SOMPONG", "NAME")), th("นายสมพงษ์ ชั่งดี"));
  // PASS_W and TRUSTEE are read before editing and compared after saving: saving the name leaves
  // them untouched.
  EXPECT_EQ(y.storedText(kEmployee, "SOMPONG", "PASS_W"), password);
  EXPECT_EQ(y.storedText(kEmployee, "SOMPONG", "TRUSTEE"), rights);
}

TEST_F(EditorTest, AProductsPriceTakesThePricePictureAndIsNeverNegative) {
  // The price picture from settings becomes the mask of the PRICE field.
  y.config.settings.FMPRICE = "99,999.99";
  CodeEditor e = edit(kProduct, "P02");
  ASSERT_TRUE(e.begin());
  EXPECT_EQ(e.title(), th("  แก้ไขข้อมูลรหัสสินค้าเดิม"));
  EXPECT_EQ(e.mask(field(e, "PRICE")), "99,999.99");
  // P02 is stored in the demonstration yard with a price of 9800.
  EXPECT_EQ(e.number("PRICE"), 9800);
  e.number("PRICE") = -1;
  EXPECT_FALSE(e.check(field(e, "PRICE")));
  e.number("PRICE") = 9950.5;
  e.text("REMARK2") = text::padRight(th("ความชื้นไม่เกิน 15%"), 40);
  grid::HeadlessGrid grid(m_browser->rows());
  ASSERT_TRUE(e.save(grid));
  EXPECT_EQ(y.storedNumber(kProduct, "P02", "PRICE"), 9950.5);
  EXPECT_EQ(text::trim(y.storedText(kProduct, "P02", "REMARK2")), th("ความชื้นไม่เกิน 15%"));
}

TEST_F(EditorTest, EditingNothingOrCancellingGoesBackToTheRecord) {
  // A stored record past the end of an empty table: the message, no dialog.
  CodeEditor none = edit(kReport, "");
  // The report table is empty, so begin() refuses and shows a message instead of opening the
  // editor.
  EXPECT_FALSE(none.begin());
  EXPECT_EQ(y.messages.last()->text, th("ไม่มีข้อมูลในตารางรหัส !"));
  EXPECT_EQ(y.messages.last()->title, th("  ส่วนแก้ไขข้อมูลในตารางรหัส"));

  // A new record moves the table to eof. Cancelling returns it to F003, where the browser stood,
  // and stores nothing.
  CodeEditor e = edit(kFarmer, "F003", true);
  ASSERT_TRUE(e.begin());
  EXPECT_TRUE(m_browser->table().eof());
  e.cancel();
  EXPECT_EQ(text::trim(*m_browser->table().text(0)), "F003");
  EXPECT_EQ(y.storedCount(kFarmer), 5);
}

}  // namespace
}  // namespace vemba::codes
