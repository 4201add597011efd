// The code browser's actions: the rights gating, the filter and the search, the delete-mark
// toggle, first and last row, the record count, the edit dispatch and the end of menu mode.

#include <gtest/gtest.h>

#include "CodeYard.h"
#include "codes/CodeBrowser.h"
#include "grid/GridRoutines.h"
#include "users/Administrators.h"

namespace vemba::codes {
namespace {

using text::th;

std::string current(CodeBrowser& b) {
  return b.table().eof() ? "<end>" : text::trim(*b.table().text(0));
}

class BrowserTest : public ::testing::Test {
 protected:
  // A browser in menu mode on `kind`, opened, with the filter run as the window does.
  std::unique_ptr<CodeBrowser> menu(int kind, int level = 6) {
    auto b = std::make_unique<CodeBrowser>(y.context, CodeBrowser::Mode::Menu, kind, "", level);
    EXPECT_EQ(b->open(), CodeBrowser::Opening::Browse);
    b->filter();
    return b;
  }
  testing::CodeYard y;
};

TEST_F(BrowserTest, TheLevelGatesAddEditAndDeleteInEitherMode) {
  struct Case {
    int level;
    bool add, edit, del;
  };
  const Case cases[] = {{0, false, false, false}, {1, false, false, false},
                        {2, false, false, false}, {3, true, false, false},
                        {4, true, true, false},   {5, true, true, true},
                        {6, true, true, true}};
  for (const Case& c : cases) {
    for (auto mode : {CodeBrowser::Mode::Menu, CodeBrowser::Mode::Picker}) {
      CodeBrowser b(y.context, mode, kMerchant, "C0", c.level);
      ASSERT_EQ(b.open(), CodeBrowser::Opening::Browse);
      EXPECT_EQ(b.mayAdd(), c.add) << c.level;
      EXPECT_EQ(b.mayEdit(), c.edit) << c.level;
      EXPECT_EQ(b.mayDelete(), c.del) << c.level;
      EXPECT_EQ(b.mayOpenEditor(true), c.add) << c.level;
      EXPECT_EQ(b.mayOpenEditor(false), c.edit) << c.level;
      if (mode == CodeBrowser::Mode::Menu) {
        // Enter opens the editor only where the edit button works.
        EXPECT_EQ(b.actOnRow(),
                  c.edit ? CodeBrowser::RowAction::Edit : CodeBrowser::RowAction::None);
      } else {
        EXPECT_EQ(b.actOnRow(), CodeBrowser::RowAction::Close);  // picking needs no level
      }
      b.toggleDelete();  // asks only from level 5 (the fallback answer is No)
    }
    EXPECT_EQ(y.messages.shown().size(), c.del ? 2u : 0u) << c.level;
    y.messages.clear();
  }
}

TEST_F(BrowserTest, TheLevelOfEachTableIsItsOwnRightsDigit) {
  y.session.CTRUSTEE = "000000000000123456" + std::string(12, '0');
  EXPECT_EQ(codeTableLevel(y.session, kFarmer), 1);    // right 13
  EXPECT_EQ(codeTableLevel(y.session, kMerchant), 2);  // 14
  EXPECT_EQ(codeTableLevel(y.session, kProduct), 3);   // 15
  EXPECT_EQ(codeTableLevel(y.session, kEmployee), 4);  // 16
  EXPECT_EQ(codeTableLevel(y.session, kReport), 5);    // 17
}

TEST_F(BrowserTest, TheFilterGoesToTheFirstCodeBeginningWithItOrStays) {
  auto b = menu(kMerchant);
  b->filterText = text::padRight("c00", 20);
  b->filter();
  EXPECT_EQ(text::trim(b->filterText), "C00");
  EXPECT_EQ(current(*b), "C001");
  b->last();
  EXPECT_EQ(current(*b), "C004");
  b->filterText = text::padRight("X", 20);
  b->filter();
  EXPECT_EQ(current(*b), "C004");
  EXPECT_EQ(y.shownTexts(), std::vector<std::string>{th("ไม่พบรหัสที่ระบุ")});
  EXPECT_EQ(y.messages.last()->title, th("ตารางรหัส"));
  b->first();
  EXPECT_EQ(current(*b), "C001");
}

TEST_F(BrowserTest, TheSearchStaysInsideTheFilterAndNeverWraps) {
  y.add(kProduct, {{"Q01", th("ข้าวเปลือกพิเศษ")}});
  auto b = menu(kProduct);
  b->filterText = text::padRight("P", 20);
  b->filter();
  ASSERT_EQ(current(*b), "P01");
  b->searchText = text::padRight(th("ข้าว"), 20);
  std::vector<std::string> visited;
  // Leaving the field searches once for a new text; the button searches on.
  for (bool byButton : {false, false, true, true}) {
    byButton ? b->search() : b->searchFieldLeft();
    visited.push_back(current(*b));
  }
  // P01 is where it starts; P02 and P03 hold the word; Q01 does too but lies past the filter.
  EXPECT_EQ(visited, (std::vector<std::string>{"P02", "P02", "P03", "P03"}));
  EXPECT_EQ(y.shownTexts(), std::vector<std::string>{th("ไม่พบข้อมูลที่ระบุ !")});
  EXPECT_EQ(y.messages.last()->title, th("  ส่วนทำการค้นหา"));

  // Without a filter the next search finds Q01; the code counts as well as the name.
  b->filterText = std::string(20, ' ');
  b->search();
  EXPECT_EQ(current(*b), "Q01");
  b->first();
  b->searchText = text::padRight("p03", 20);
  b->search();
  EXPECT_EQ(current(*b), "P03");
  // An empty search text does nothing.
  b->searchText = std::string(20, ' ');
  b->search();
  EXPECT_EQ(current(*b), "P03");
  EXPECT_EQ(y.messages.shown().size(), 1u);
}

TEST_F(BrowserTest, TheDeleteMarkToggleAsksThenMarksOrUnmarks) {
  auto b = menu(kFarmer, 5);
  b->filterText = text::padRight("F002", 20);
  b->filter();
  y.messages.script({false, true, true});
  b->toggleDelete();
  EXPECT_FALSE(y.storedDeleted(kFarmer, "F002"));
  b->toggleDelete();
  EXPECT_TRUE(y.storedDeleted(kFarmer, "F002"));
  EXPECT_EQ(b->actOnRow(), CodeBrowser::RowAction::None);  // a marked row is not edited
  EXPECT_FALSE(b->mayOpenEditor(false));
  b->toggleDelete();
  EXPECT_FALSE(y.storedDeleted(kFarmer, "F002"));
  EXPECT_EQ(current(*b), "F002");
  EXPECT_EQ(y.shownTexts(),
            (std::vector<std::string>{th("สั่งทำเครื่องหมายลบ"), th("สั่งทำเครื่องหมายลบ"),
                                      th("ข้อมูลถูกทำเครื่องหมายลบ !"), th("ไม่สามารถแก้ไขข้อมูลนี้ได้"),
                                      th("ยกเลิกเครื่องหมายลบ")}));
  EXPECT_EQ(y.messages.shown()[0].kind, MessageKind::NoYes);
  EXPECT_EQ(y.messages.shown()[0].title, th("กรุณายืนยันการทำงาน"));
}

// A marked employee cannot sign in, so the employee table refuses to mark the last one who
// signs in with level 6 for right 16: the yard would have nobody left to set rights.
TEST_F(BrowserTest, TheLastAdministratorCannotBeDeleteMarked) {
  y.add(kEmployee, {{"ADMIN", th("ผู้ดูแล")}, {"BOSS", th("เจ้าของ")}, {"CLERK", th("พนักงาน")}});
  const std::pair<const char*, std::string> rights[] = {
      {"ADMIN", std::string(30, '6')},
      {"BOSS", std::string(15, '6') + "6" + std::string(14, '0')},
      {"CLERK", std::string(15, '6') + "5" + std::string(14, '6')}};  // everything but 16 at 6
  for (const auto& [code, trustee] : rights) {
    y.visit(kEmployee, code, [&](storage::Table& t) {
      ASSERT_TRUE(t.lockRecord().isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("TRUSTEE"), trustee).isOk());
      ASSERT_TRUE(t.commit().isOk());
      ASSERT_TRUE(t.unlock().isOk());
    });
  }
  auto b = menu(kEmployee, 6);
  b->setExtras({&users::mayMarkEmployee, {}});  // the guard the desktop gives the employee table
  auto markAsked = [&](const char* code) {
    b->filterText = text::padRight(code, 20);
    b->filter();
    y.messages.clear();
    y.messages.script({true});
    b->toggleDelete();
    return y.shownTexts();
  };
  const std::vector<std::string> asked{th("สั่งทำเครื่องหมายลบ")};
  EXPECT_EQ(markAsked("ADMIN"), asked);  // BOSS still manages the users
  EXPECT_TRUE(y.storedDeleted(kEmployee, "ADMIN"));

  const auto refused = markAsked("BOSS");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_NE(refused[0].find(th("อำนาจเต็มที่")), std::string::npos) << text::toUtf8(refused[0]);
  EXPECT_EQ(y.messages.last()->kind, MessageKind::Alert);
  EXPECT_FALSE(y.storedDeleted(kEmployee, "BOSS"));

  EXPECT_EQ(markAsked("CLERK"), asked);  // not an administrator: marked as before
  EXPECT_TRUE(y.storedDeleted(kEmployee, "CLERK"));
  b->filterText = text::padRight("ADMIN", 20);
  b->filter();
  y.messages.script({true});
  b->toggleDelete();  // taking a mark away is never refused
  EXPECT_FALSE(y.storedDeleted(kEmployee, "ADMIN"));
  EXPECT_EQ(markAsked("BOSS"), asked);  // ADMIN signs in again
}

TEST_F(BrowserTest, AnEmptyTableOffersOnlyAdding) {
  auto b = menu(kReport);
  EXPECT_EQ(b->recordCount(), "Record = 0");
  b->toggleDelete();                      // nothing to mark: no question
  EXPECT_TRUE(b->mayOpenEditor(true));    // adding works
  EXPECT_FALSE(b->mayOpenEditor(false));  // editing does not
  EXPECT_EQ(y.shownTexts(),
            (std::vector<std::string>{th("ไม่พบรหัสที่ระบุ"), th("ไม่สามารถแก้ไขข้อมูลนี้ได้")}));
}

// The filter ran as the window opened; leaving its field unchanged does not run it again (and
// does not say "ไม่พบรหัสที่ระบุ" a second time); a changed text does.
TEST_F(BrowserTest, LeavingTheFilterFieldUnchangedDoesNotFilterAgain) {
  auto b = menu(kReport);
  ASSERT_EQ(y.messages.shown().size(), 1u);
  EXPECT_TRUE(b->leaveFilter());
  EXPECT_EQ(y.messages.shown().size(), 1u);
  b->filterText = text::padRight("r", 20);
  EXPECT_TRUE(b->leaveFilter());
  EXPECT_EQ(y.messages.shown().size(), 2u);
  b->filterText = text::padRight("R", 20);  // the same once upper-cased
  EXPECT_TRUE(b->leaveFilter());
  EXPECT_EQ(y.messages.shown().size(), 2u);
}

TEST_F(BrowserTest, TheRecordCountHasThousandsSeparatorsAndCountsMarkedRecords) {
  std::vector<testing::Code> many;
  for (int i = 0; i < 1200; ++i) many.push_back({"G" + std::to_string(10000 + i), "x", i % 2 == 0});
  y.add(kFarmer, many);
  auto b = menu(kFarmer);
  EXPECT_EQ(b->recordCount(), "Record = 1,205");
}

TEST_F(BrowserTest, MenuModeClosesEveryTableWhenItEnds) {
  auto b = menu(kEmployee);
  EXPECT_NE(y.workspace.find("Employee"), nullptr);
  EXPECT_FALSE(b->finish());
  EXPECT_TRUE(y.workspace.areas().empty());
}

}  // namespace
}  // namespace vemba::codes
