// The code picker (the browser in picker mode) as the screens that validate code fields rely
// on it: what is accepted without a window, where the window opens, and what each way of
// leaving it gives back.

#include <gtest/gtest.h>

#include "CodeYard.h"
#include "codes/CodeBrowser.h"
#include "codes/CodePicker.h"

namespace vemba::codes {
namespace {

using text::th;

// What the user does once the window is open.
enum class Step { Cancel, Ok, Enter, EnterThenCancel };

// Each case describes one picker run: what is typed, whether the window opens and what it shows,
// the user's step, and what comes back. messages lists the texts shown, in order, as shownTexts
// returns them.
struct PickerCase {
  const char* what;
  int kind;
  std::string typed;
  bool opens;               // the window is shown
  std::string filter;       // the filter field when it opens (trimmed)
  std::string highlighted;  // the code highlighted when it opens (trimmed)
  Step step;
  bool accepted;
  std::string target;  // what the caller's variable holds afterwards
  std::vector<std::string> messages;
};

// With PrintTo, gtest prints the case description when a case fails, instead of the raw bytes of
// the struct.
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.what; }

class PickerTest : public ::testing::TestWithParam<PickerCase> {
 protected:
  void SetUp() override {
    // The third member marks XDEL as deleted: add() calls deleteRecord for it before committing.
    y.add(kFarmer, {{"ABC", th("นายเอ")}, {"ABD", th("นายบี")}, {"XDEL", th("ลบแล้ว"), true}});
  }
  testing::CodeYard y;
};

// The browser is driven without a window. open() either accepts an exact code outright, returns
// Browse to open the window, or fails. Only the Browse path goes on to filter, act and finish.
TEST_P(PickerTest, AcceptsOrOpensAndGivesBackAsTheCallerExpects) {
  const PickerCase& c = GetParam();
  CodeBrowser browser(y.context, CodeBrowser::Mode::Picker, c.kind, c.typed, 6);
  const CodeBrowser::Opening opening = browser.open();
  ASSERT_NE(opening, CodeBrowser::Opening::Failed);
  EXPECT_EQ(opening == CodeBrowser::Opening::Browse, c.opens);
  bool accepted = opening == CodeBrowser::Opening::Accepted;
  if (c.opens) {
    // Filtering must run before filterText and the table position are read, since it is what sets
    // both. For "ZZ" nothing matches, so the filter is emptied and the first record is shown.
    browser.filter();  // the window runs the filter once as it opens
    EXPECT_EQ(text::trim(browser.filterText), c.filter);
    // A table at eof has nothing highlighted, which is compared as an empty code.
    EXPECT_EQ(text::trim(browser.table().eof() ? "" : *browser.table().text(0)), c.highlighted);
    switch (c.step) {
      case Step::Ok:
        browser.accept();
        break;
      case Step::Enter:
        // Enter on a usable row returns Close. On an empty table or a marked row it returns None,
        // and the window stays open.
        EXPECT_EQ(browser.actOnRow(), CodeBrowser::RowAction::Close);
        break;
      case Step::EnterThenCancel:
        EXPECT_EQ(browser.actOnRow(), CodeBrowser::RowAction::None);
        break;
      case Step::Cancel:
        break;
    }
    // finish() reports whether a code was accepted. Cancel, and Enter that was refused, both end
    // in false.
    accepted = browser.finish();
  }
  EXPECT_EQ(accepted, c.accepted);
  // An accepted code comes back padded to 10 characters. Anything else leaves the typed text as it
  // was, such as "AB" or "ZZ".
  EXPECT_EQ(browser.result(), c.target);
  EXPECT_EQ(y.shownTexts(), c.messages);
}

// Both report cases expect this message, shown while opening on an empty table, before any step.
const std::string kNotFound = th("ไม่พบรหัสที่ระบุ");
const std::string kMarked = th("ข้อมูลถูกทำเครื่องหมายลบ !");
std::string pad10(const char* code) { return text::padRight(code, 10); }

// gtest parameter names may hold only letters, digits and underscores, so the descriptions with
// spaces are replaced by "case" followed by the index.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickerTest,
    ::testing::Values(PickerCase{"exact code, accepted silently at full width",
                                 kMerchant,
                                 "C002",
                                 false,
                                 "",
                                 "",
                                 Step::Cancel,
                                 true,
                                 pad10("C002"),
                                 {}},
                      PickerCase{"exact code typed in lower case",
                                 kMerchant,
                                 "c002",
                                 false,
                                 "",
                                 "",
                                 Step::Cancel,
                                 true,
                                 pad10("C002"),
                                 {}},
                      PickerCase{"exact code that carries the deletion mark",
                                 kFarmer,
                                 "XDEL",
                                 false,
                                 "",
                                 "",
                                 Step::Cancel,
                                 true,
                                 pad10("XDEL"),
                                 {}},
                      PickerCase{
                          "a prefix opens on its first code; cancel gives the typed value back",
                          kFarmer,
                          "AB",
                          true,
                          "AB",
                          "ABC",
                          Step::Cancel,
                          false,
                          "AB",
                          {}},
                      PickerCase{"a prefix, then OK takes the highlighted code",
                                 kFarmer,
                                 "AB",
                                 true,
                                 "AB",
                                 "ABC",
                                 Step::Ok,
                                 true,
                                 pad10("ABC"),
                                 {}},
                      PickerCase{"an empty field opens on the first record",
                                 kFarmer,
                                 "",
                                 true,
                                 "",
                                 "ABC",
                                 Step::Enter,
                                 true,
                                 pad10("ABC"),
                                 {}},
                      PickerCase{"nothing begins with it: first record, empty filter",
                                 kMerchant,
                                 "ZZ",
                                 true,
                                 "",
                                 "C001",
                                 Step::Cancel,
                                 false,
                                 "ZZ",
                                 {}},
                      PickerCase{"an empty table: OK gives an empty code",
                                 kReport,
                                 "",
                                 true,
                                 "",
                                 "",
                                 Step::Ok,
                                 true,
                                 pad10(""),
                                 {kNotFound}},
                      PickerCase{"an empty table: Enter picks nothing",
                                 kReport,
                                 "",
                                 true,
                                 "",
                                 "",
                                 Step::EnterThenCancel,
                                 false,
                                 "",
                                 {kNotFound}},
                      PickerCase{"Enter on a marked row refuses it",
                                 kFarmer,
                                 "XD",
                                 true,
                                 "XD",
                                 "XDEL",
                                 Step::EnterThenCancel,
                                 false,
                                 "XD",
                                 {kMarked}},
                      PickerCase{"OK on a marked row accepts it",
                                 kFarmer,
                                 "XD",
                                 true,
                                 "XD",
                                 "XDEL",
                                 Step::Ok,
                                 true,
                                 pad10("XDEL"),
                                 {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Picker, LeavesTheCodeTableOpenAndSelectsTheCallersTableAgain) {
  testing::CodeYard y;
  ASSERT_TRUE(
      y.access.OPEN(y.folder().string(), "status", "dtos(date)+code", false, "status", "status"));
  // The picker opens the merchant table alongside the caller's "status" table. A lower-case exact
  // code is accepted without a window, padded and upper-cased.
  ExactCodePicker picker(y.context);
  std::string target = "c003";
  int redrawn = 0;
  EXPECT_TRUE(picker.POPCODE(kMerchant, target, "status", [&] { ++redrawn; }));
  EXPECT_EQ(target, "C003      ");
  EXPECT_EQ(redrawn, 1);
  // Afterwards the caller's table is selected again. The merchant table stays open under
  // "Company", standing on the chosen C003.
  EXPECT_EQ(y.workspace.selected(), y.workspace.find("status"));
  ASSERT_NE(y.workspace.find("Company"), nullptr);
  // The merchant table stands on the chosen record, for the caller's name field.
  EXPECT_EQ(text::trim(*y.workspace.find("Company")->text(1)), th("ร้านสมบูรณ์พาณิชย์"));

  // "C0" is not accepted here. The target stays as typed, and "status" is still the selected
  // table.
  target = "C0";
  EXPECT_FALSE(picker.POPCODE(kMerchant, target, "status"));
  EXPECT_EQ(target, "C0");
  EXPECT_EQ(y.workspace.selected(), y.workspace.find("status"));
}

TEST(Picker, AMissingTableFailsAfterTheOpenMessage) {
  testing::CodeYard y;
  // With the product table's file removed, opening it fails. POPCODE returns false after exactly
  // one message. rfind at position 0 checks that the message text begins with the fixed prefix.
  std::filesystem::remove(y.tableFile(kProduct));
  ExactCodePicker picker(y.context);
  std::string target = "P01";
  EXPECT_FALSE(picker.POPCODE(kProduct, target, ""));
  EXPECT_EQ(target, "P01");
  ASSERT_EQ(y.messages.shown().size(), 1u);
  EXPECT_EQ(y.messages.last()->text.rfind(th("ไม่พบแฟ้ม "), 0), 0u);
}

}  // namespace
}  // namespace vemba::codes
