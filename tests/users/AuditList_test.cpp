// The audit list: its rows, find, copy to delimited text and delete by date range.

#include "users/AuditList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "print/RecordingPrintJob.h"
#include "users/AuditReport.h"
#include "support/TempYard.h"
#include "yard/ExprKeyCompiler.h"

namespace vemba::users {
namespace {

using testing::ymd;
using text::th;

// Tests the audit list over a temporary yard that holds four audit rows stored out of key order.
// It checks the listing order, the forward-only find, copying a date range to delimited text,
// deleting a range only once no other handle holds the table, and printing a range. SetUp writes
// the rows and opens the list through shared access. Each test then drives the list with scripted
// answers and file choices on the recording messages, and reads the effect back through the list's
// rows, the written file or a recording print service. The fixed clock, 4 March 2026 at 16:00,
// feeds the proposed file name and the report's date line.
class AuditListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    struct Row {
      Date date;
      const char* time;
      const char* ticket;
      const char* descrip;
      const char* olddata;
      const char* newdata;
    };
    // Stored out of key order, to show the list is in date and time order.
    const Row rows[] = {
        {ymd(2026, 3, 2), "08:00:00", "1-000003", "ราคา", "     4500.0000", "     4600.0000"},
        {ymd(2026, 3, 1), "09:30:00", "1-000001", "พนักงานชั่ง", "U1", "u2"},
        {ymd(2026, 3, 3), "10:00:00", "7-000002", "จำนวน", "  50000.00", "  60000.00"},
        {ymd(2026, 3, 1), "07:00:00", "2-000004", "หมายเหตุ 1", "say \"hi\"", ""},
    };
    // Every row gets the same staff code U2, which the find test relies on. DESCRIP goes through
    // th so the stored text compares equal to the th strings the tests expect back.
    for (const auto& r : rows) {
      yard.add("Audit", {{"DATE", r.date}, {"TIME", std::string(r.time)},
                         {"TICKET", std::string(r.ticket)}, {"STAFF", std::string("U2")},
                         {"DESCRIP", th(r.descrip)}, {"OLDDATA", std::string(r.olddata)},
                         {"NEWDATA", std::string(r.newdata)}});
    }
    access.setOpenWait(1);
    // An ASSERT in SetUp stops the test, so no test body runs on a list that failed to open.
    ASSERT_TRUE(list.open());
  }

  // Collects the ticket of every listed row in list order. The tests use it both to check the
  // ordering and to see what a delete left behind.
  std::vector<std::string> tickets() {
    std::vector<std::string> out;
    for (std::int64_t n = 0; n < list.rows().rowCount(); ++n) {
      out.push_back(list.rows().readRow(n).cells[2]);
    }
    return out;
  }

  testing::TempYard yard;
  RecordingMessages messages;
  platform::FixedClock clock{DateTime{ymd(2026, 3, 4), 16 * 3600}};
  storage::Workspace workspace;
  yard::ExprKeyCompiler keys{&workspace};
  storage::SharedAccess access{workspace, messages, yard.fs, keys, {.clock = yard.clock}};
  AuditList list{workspace, access, messages, clock, yard.data, yard.root / "backup"};
};

TEST_F(AuditListTest, ListsTheRowsByDateAndTimeFromTheFirst) {
  // The rows sort by date, then by time within the date. The two 1 March rows give 07:00
  // (2-000004) before 09:30 (1-000001), then 2 March, then 3 March. The list starts on the first
  // row.
  EXPECT_EQ(tickets(), (std::vector<std::string>{"2-000004", "1-000001", "1-000003", "7-000002"}));
  EXPECT_EQ(list.rows().position(), 0);
  EXPECT_EQ(list.rows().readRow(1).cells,
            (std::vector<std::string>{"01/03/2026", "09:30:00", "1-000001", "U2",
                                      th("พนักงานชั่ง"), "U1", "u2"}));
  EXPECT_EQ(auditButtonsFor(5).copy, false);
  EXPECT_EQ(auditButtonsFor(6).remove, true);
}

TEST_F(AuditListTest, FindMovesForwardToTheNextMatchOnly) {
  // Every row matches U2, yet the position becomes 1 and not 0. The search begins after the
  // current row, and the needle is matched with its blanks trimmed and in any case.
  EXPECT_TRUE(list.AUDITFIND("  u2 "));  // any case, trimmed: every row was saved by U2
  EXPECT_EQ(list.rows().position(), 1);
  // Starting from row 1, the next DESCRIP that matches ราคา is 1-000003 at position 2.
  EXPECT_TRUE(list.AUDITFIND(th("ราคา")));
  EXPECT_EQ(list.rows().position(), 2);
  EXPECT_TRUE(messages.shown().empty());
  // "hi" is only in the first row, behind the search.
  EXPECT_FALSE(list.AUDITFIND("hi"));
  EXPECT_EQ(list.rows().position(), 2);
  ASSERT_NE(messages.last(), nullptr);
  EXPECT_EQ(messages.last()->text, th("ไม่พบข้อมูลตามที่ระบุ !"));
  EXPECT_EQ(messages.last()->title, th("  ส่วนการค้นหาข้อมูลการแก้ไข"));
  EXPECT_TRUE(list.AUDITFIND("03/03/2026"));  // the date as shown is searched too
  EXPECT_EQ(list.rows().position(), 3);
}

TEST_F(AuditListTest, CopyWritesTheRangeAsDelimitedTextByteForByte) {
  const auto file = yard.root / "copy.txt";
  messages.scriptChoice(file);
  // The range is inclusive. 1 to 2 March writes three rows and leaves out the 3 March row.
  ASSERT_TRUE(list.AUDITSAVE({ymd(2026, 3, 1), ymd(2026, 3, 2)}));
  ASSERT_EQ(messages.choosers().size(), 1u);
  const FileChoice& asked = messages.choosers()[0];
  EXPECT_EQ(asked.title, th("บันทึกเป็นแฟ้มข้อมูล ?"));
  EXPECT_EQ(asked.folder, yard.root / "backup");
  // The proposed name is the clock's date as ddmmyyyy plus .TXT. For 4 March 2026 that is
  // 04032026.TXT.
  EXPECT_EQ(asked.proposedName, "04032026.TXT");
  EXPECT_EQ(asked.filterName, "Audit trail");
  EXPECT_EQ(asked.patterns, std::vector<std::string>{"*.TXT"});
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  // The date is written bare as yyyymmdd and every other field in double quotes. Quotes inside a
  // value are not doubled, as in "say "hi"". An empty value becomes "", leading blanks are kept,
  // and each line ends in CRLF.
  EXPECT_EQ(content.str(),
            "20260301,\"07:00:00\",\"2-000004\",\"U2\",\"" + th("หมายเหตุ 1") +
                "\",\"say \"hi\"\",\"\"\r\n"
                "20260301,\"09:30:00\",\"1-000001\",\"U2\",\"" + th("พนักงานชั่ง") +
                "\",\"U1\",\"u2\"\r\n"
                "20260302,\"08:00:00\",\"1-000003\",\"U2\",\"" + th("ราคา") +
                "\",\"     4500.0000\",\"     4600.0000\"\r\n");
  EXPECT_EQ(messages.last()->text, th("ทำสำเนาบันทึกการแก้ไขแล้ว !"));

  // The file exists now: overwritten only after Yes.
  messages.clear();
  // A scripted false answers No to the overwrite question, so AUDITSAVE returns false.
  messages.script({false});
  messages.scriptChoice(file);
  EXPECT_FALSE(list.AUDITSAVE({ymd(2026, 3, 3), ymd(2026, 3, 3)}));
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::NoYes);
  EXPECT_EQ(messages.shown()[0].title, th("  ส่วนการบันทึกการแก้ไข"));
  // After No, the size is unchanged, so the earlier content was not touched.
  EXPECT_EQ(std::filesystem::file_size(file), content.str().size());
  messages.script({true});
  messages.scriptChoice(file);
  // After Yes, the file holds only the single 3 March row. The file is replaced, not appended to.
  EXPECT_TRUE(list.AUDITSAVE({ymd(2026, 3, 3), ymd(2026, 3, 3)}));
  EXPECT_EQ(std::filesystem::file_size(file), std::string("20260303,\"10:00:00\",\"7-000002\",\"U2\",\"") .size() +
                                                  th("จำนวน").size() + std::string("\",\"  50000.00\",\"  60000.00\"\r\n").size());

  // A nullopt choice stands for a cancelled chooser. No file is written and no message is shown.
  messages.scriptChoice(std::nullopt);  // cancelled: nothing written, nothing said
  messages.clear();
  EXPECT_FALSE(list.AUDITSAVE({ymd(2026, 3, 1), ymd(2026, 3, 3)}));
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AuditListTest, DeleteFailsWhileAnotherHandleHoldsTheTable) {
  storage::Workspace other;
  yard::ExprKeyCompiler otherKeys{&other};
  RecordingMessages otherMessages;
  storage::SharedAccess otherAccess{
      other, otherMessages, yard.fs, otherKeys, {.clock = yard.clock}};
  const auto& def = yard::auditTable();
  // A second workspace with its own access holds the audit table open. This keeps the list from
  // getting the table exclusively.
  ASSERT_TRUE(otherAccess.OPEN(yard.data.string(), def.name, def.indexes[0].key, false,
                               def.displayName, def.indexes[0].file));

  messages.script({true});
  // The user confirms with Yes, and the delete then fails when it tries to open the table. That
  // gives two messages: the question and the open failure.
  EXPECT_FALSE(list.AUDITDEL({ymd(2026, 3, 1), ymd(2026, 3, 1)}));
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].text, th("คุณยืนยันการสั่งลบข้อมูลการแก้ไข ?"));
  EXPECT_EQ(messages.shown()[0].kind, MessageKind::NoYes);
  EXPECT_EQ(messages.shown()[1].text, th("ไม่สามารถเปิดแฟ้ม บันทึกการแก้ไข"));
  // After the failure the list is still usable, with all four rows on the shared, non-exclusive
  // table.
  EXPECT_EQ(tickets().size(), 4u);  // still listed, on the shared table
  EXPECT_FALSE(list.table()->isExclusive());

  // Once the other screen has closed, the range goes for good.
  ASSERT_TRUE(other.closeAll().isOk());
  messages.clear();
  messages.script({true});
  // Once closeAll has released the other handle, the same range deletes both 1 March rows.
  EXPECT_TRUE(list.AUDITDEL({ymd(2026, 3, 1), ymd(2026, 3, 1)}));
  EXPECT_EQ(messages.last()->text, th("ทำการลบบันทึกข้อมูลการแก้ไขแล้ว !"));
  EXPECT_EQ(tickets(), (std::vector<std::string>{"1-000003", "7-000002"}));
  // A record count of 2 shows the deleted rows were removed from the file, not only left behind as
  // counted records.
  EXPECT_EQ(*list.table()->recCount(), 2u);  // packed
  // After the delete the list is back on its first row.
  EXPECT_EQ(list.rows().position(), 0);

  // No is the default answer: nothing happens.
  messages.clear();
  // No answer is scripted, so the question falls to its default, No. The wider 1–9 March range
  // removes nothing.
  EXPECT_FALSE(list.AUDITDEL({ymd(2026, 3, 1), ymd(2026, 3, 9)}));
  EXPECT_EQ(tickets().size(), 2u);
}

TEST_F(AuditListTest, PrintShowsTheRangeInTheReportFontsInThePreview) {
  app::Settings settings;
  settings.CFONT1 = "Body";
  settings.CFONT2 = "Heading";
  settings.CFONT3 = "Title";
  settings.CHEIGHT1 = "-16";
  settings.CHEIGHT2 = "-16";
  settings.CHEIGHT3 = "-20";
  settings.CWIDTH1 = settings.CWIDTH2 = settings.CWIDTH3 = "0";
  settings.CPEN1 = "2";
  settings.CPRNFAC = 2;
  print::RecordingPrintService print;
  // Only the 2–3 March rows go to the print service, which records the job as a preview.
  ASSERT_TRUE(AUDITREP(list.rows(), {ymd(2026, 3, 2), ymd(2026, 3, 3)}, settings, clock, print).isOk());
  const auto* job = print.last();
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(job->request.preview);
  EXPECT_EQ(job->request.documentName, "Audit trail");
  std::vector<std::string> texts;
  for (const auto& t : job->pages.texts()) texts.push_back(t.text);
  auto has = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has(th("รายงานบันทึกการแก้ไขข้อมูล ช่วงวันที่ 02/03/2026 ถึง 03/03/2026")));
  // The header time comes from the fixed clock: 16 * 3600 seconds is 16:00:00.
  EXPECT_TRUE(has(th("วันที่ 04/03/2026 , 16:00:00")));
  EXPECT_TRUE(has(th("หน้า 1")));
  EXPECT_TRUE(has("1-000003"));
  EXPECT_TRUE(has("7-000002"));
  EXPECT_FALSE(has("1-000001"));  // outside the range
  for (const auto& t : job->pages.texts()) {
    if (t.text == "1-000003") {
      EXPECT_EQ(t.font.face, "Body");
      // -16 times the factor 2, shrunk with the other fonts so the seven columns fit on A4.
      EXPECT_EQ(reportFont(settings, 1).height, -32);
      EXPECT_LT(t.font.height, 0);
      EXPECT_GE(t.font.height, -32);
    }
    // rfind at position 0 is a starts-with test, so it picks out the title line.
    if (t.text.rfind(th("รายงาน"), 0) == 0) {
      EXPECT_EQ(t.font.face, "Title");
    }
  }
  ASSERT_FALSE(job->pages.lines().empty());
  // The first ruled line uses CPEN1 as its pen width, here 2.
  EXPECT_EQ(job->pages.lines()[0].pen.width, 2);
}

}  // namespace
}  // namespace vemba::users
