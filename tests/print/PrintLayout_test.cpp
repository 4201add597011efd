/*
 * Tests the recording print backend and ColumnarReport. RecordingPrintJob keeps each text and line
 * per page, with its position in dots, its font and its pen. RecordingPrintService keeps a job
 * only once it has ended, and can be told to refuse the next open. On each page, ColumnarReport
 * prints titles, headings, column headings, rows taken from a callback and footings. It breaks
 * pages before the footings, shrinks all fonts together when the columns are too wide, and cuts
 * cells to their column width.
 */
#include <gtest/gtest.h>

#include "base/Cp874.h"
#include "print/ColumnarReport.h"
#include "print/RecordingPrintJob.h"

namespace vemba::print {
namespace {

using text::th;

TEST(RecordingPrintJob, KeepsEachTextWithItsPositionInDotsAndItsFont) {
  RecordingPrintJob job("Ticket11", 300);
  const FontStyle angsana{"AngsanaUPC", 0, -40, true};
  // Orientation is set before the first page, so page width is measured along the long side.
  job.setOrientation(Orientation::Landscape);
  job.text(120, 80, th("ใบชั่งน้ำหนัก"), angsana, Align::Center);
  job.line(0, 200, 1000, 200, PenSpec{3});
  job.startPage();
  job.text(10, 20, "000123", FontStyle{"Courier New", 0, -30}, Align::Right);
  ASSERT_TRUE(job.end().isOk());

  // startPage opens a second page, and texts() then lists the texts of both pages in order.
  ASSERT_EQ(job.pages().size(), 2u);
  EXPECT_EQ(job.pages()[0].orientation, Orientation::Landscape);
  EXPECT_EQ(job.pageWidth(), 3508);  // A4 across at 300 dots per inch
  EXPECT_EQ(job.pageHeight(), 2480);
  const auto texts = job.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].x, 120);
  EXPECT_EQ(texts[0].y, 80);
  EXPECT_EQ(texts[0].text, th("ใบชั่งน้ำหนัก"));
  EXPECT_EQ(texts[0].font, angsana);
  EXPECT_EQ(texts[0].align, Align::Center);
  EXPECT_EQ(texts[1].align, Align::Right);
  ASSERT_EQ(job.lines().size(), 1u);
  EXPECT_EQ(job.lines()[0].pen.width, 3);
}

TEST(RecordingPrintJob, ThaiMarksTakeNoWidth) {
  // At 96 dots per inch a font width of 10 gives 10 dots per character, so "ABC" measures 30.
  RecordingPrintJob job("", 96);  // font units are dots at 96 dots per inch
  const FontStyle font{"", 10, -20};
  EXPECT_EQ(job.textWidth("ABC", font), 30);
  EXPECT_EQ(job.textWidth(th("กิ่ง"), font), 20);  // two consonants, a vowel and a tone mark
}

TEST(PrintService, ChoosesTheNamedPrinterExactThenContainingThenNone) {
  const std::vector<std::string> names{"HP-LaserJet", "TicketPrinter", "ticket", "Report_A4"};
  // An exact match regardless of case beats the earlier "TicketPrinter". Only when there is none
  // is the first name containing the wanted one taken. An empty name chooses nothing.
  EXPECT_EQ(choosePrinter(names, "Ticket"), "ticket");         // equal, case ignored, first
  EXPECT_EQ(choosePrinter(names, "REPORT"), "Report_A4");      // containing
  EXPECT_EQ(choosePrinter({"TicketPrinter"}, "Ticket"), "TicketPrinter");
  EXPECT_FALSE(choosePrinter(names, "Label").has_value());
  EXPECT_FALSE(choosePrinter(names, "").has_value());
}

TEST(PrintService, RecordingServiceKeepsEndedJobsAndCanBeCancelled) {
  RecordingPrintService service;
  // cancelNext refuses only the next open. The open after it succeeds.
  service.cancelNext();
  EXPECT_FALSE(service.open({"Audit trail", "Report", true, {}}).isOk());
  auto job = service.open({"Audit trail", "Report", true, {}});
  ASSERT_TRUE(job.isOk());
  (*job)->text(1, 2, "x", FontStyle{});
  // A job shows up in the service only after end().
  EXPECT_TRUE(service.jobs().empty());  // not ended yet
  ASSERT_TRUE((*job)->end().isOk());
  ASSERT_NE(service.last(), nullptr);
  EXPECT_TRUE(service.last()->request.preview);
  EXPECT_EQ(service.last()->pages.texts().size(), 1u);
}

class ColumnarReportTest : public ::testing::Test {
 protected:
  // Each title, heading and footing is a function of the page number, and a column width counts
  // characters. At 300 dots per inch, the 0.2-inch margins are 60 dots and the 1-inch bottom
  // margin is 300 dots.
  ColumnarReportTest() {
    report.titles.push_back({[](int) { return th("รายงานบันทึกการแก้ไขข้อมูล"); }, Align::Center});
    report.headings.push_back({[](int) { return std::string("02/03/2026 , 06:30:00"); }, Align::Left});
    report.footings.push_back({[](int page) { return th("หน้า ") + std::to_string(page); }, Align::Left});
    report.columns = {{th("วันที่"), 12, Align::Left}, {th("จำนวน"), 8, Align::Right}};
    report.titleFont = {"AngsanaUPC", 0, -60, true};
    report.headingFont = {"AngsanaUPC", 0, -40};
    report.bodyFont = {"AngsanaUPC", 0, -32};
    report.pen = PenSpec{2};
    report.margins = {0.2, 0.2, 0.2, 1.0};
  }

  // Feeds `count` rows "row n" / "n".
  int printRows(int count) {
    int n = 0;
    // print returns the number of pages. The callback fills one row's cells and returns false once
    // `count` rows have been given.
    return report.print(job, [&](std::vector<std::string>& cells) {
      if (n == count) return false;
      ++n;
      cells = {"row " + std::to_string(n), std::to_string(n)};
      return true;
    });
  }

  // Keeps only the text items of one page, skipping its lines.
  std::vector<RecordingPrintJob::Text> textsOfPage(std::size_t page) const {
    std::vector<RecordingPrintJob::Text> out;
    for (const auto& item : job.pages().at(page).items) {
      if (const auto* t = std::get_if<RecordingPrintJob::Text>(&item)) out.push_back(*t);
    }
    return out;
  }

  ColumnarReport report;
  RecordingPrintJob job{"Audit trail", 300};
};

TEST_F(ColumnarReportTest, LaysOutTitleHeadingsColumnsAndFootingInsideTheMargins) {
  ASSERT_EQ(printRows(3), 1);
  const auto texts = textsOfPage(0);
  // Title and heading (2), column headings (2), three rows of two cells (6) and the footing (1).
  ASSERT_GE(texts.size(), 2u + 2u + 6u + 1u);
  // Title centred between the margins, in the title font, at the top margin.
  EXPECT_EQ(texts[0].align, Align::Center);
  // Centred text is placed at the midpoint between the 60-dot left margin and the right margin at
  // page width minus 60.
  EXPECT_EQ(texts[0].x, (60 + job.pageWidth() - 60) / 2);
  EXPECT_EQ(texts[0].y, 60);
  EXPECT_EQ(texts[0].font, report.titleFont);
  EXPECT_EQ(texts[1].x, 60);
  EXPECT_EQ(texts[1].font, report.headingFont);
  // Column headings, then cells: the number column right-aligned at the end of its width.
  EXPECT_EQ(texts[2].text, th("วันที่"));
  EXPECT_EQ(texts[3].text, th("จำนวน"));
  // A column is as wide as that many '0' characters in the body font.
  const int firstWidth = job.textWidth(std::string(12, '0'), report.bodyFont);
  const int secondWidth = job.textWidth(std::string(8, '0'), report.bodyFont);
  EXPECT_EQ(texts[4].text, "row 1");
  EXPECT_EQ(texts[4].x, 60 + 2);
  EXPECT_EQ(texts[5].align, Align::Right);
  // A right-aligned cell's x is its right end: the left margin, the first column's width, the
  // fixed offsets of 4 and 2 dots, then the second column's width.
  EXPECT_EQ(texts[5].x, 60 + firstWidth + 4 + 2 + secondWidth);
  EXPECT_EQ(texts[5].font, report.bodyFont);
  // Footing with the page number, above the one-inch bottom margin.
  EXPECT_EQ(texts.back().text, th("หน้า 1"));
  // The footing, measured in the heading font's line height, ends above the 300-dot bottom margin.
  EXPECT_LE(texts.back().y + job.lineHeight(report.headingFont), job.pageHeight() - 300);
  // Grid lines in the report's pen.
  ASSERT_FALSE(job.lines().empty());
  for (const auto& l : job.lines()) EXPECT_EQ(l.pen, report.pen);
}

TEST_F(ColumnarReportTest, BreaksPagesBeforeTheFootingsAndNumbersThem) {
  const int pages = printRows(200);
  ASSERT_GT(pages, 1);
  EXPECT_EQ(job.pages().size(), static_cast<std::size_t>(pages));
  int rows = 0;
  for (int p = 0; p < pages; ++p) {
    const auto texts = textsOfPage(static_cast<std::size_t>(p));
    // Each page ends with its own footing, numbered from 1, and repeats the column headings as its
    // third text.
    EXPECT_EQ(texts.back().text, th("หน้า ") + std::to_string(p + 1));
    EXPECT_EQ(texts[2].text, th("วันที่")) << "column headings repeat on page " << p + 1;
    const int footTop = texts.back().y;
    for (const auto& t : texts) {
      if (t.text.rfind("row ", 0) == 0) {
        ++rows;
        // Every row on a page ends at or above that page's footing.
        EXPECT_LE(t.y + job.lineHeight(report.bodyFont), footTop);
      }
    }
  }
  EXPECT_EQ(rows, 200);
}

TEST_F(ColumnarReportTest, PrintsTheHeadingsOnOnePageWhenThereAreNoRows) {
  // With no rows there is still one page: title, heading, the two column headings and the footing
  // make 5 texts.
  EXPECT_EQ(printRows(0), 1);
  EXPECT_EQ(textsOfPage(0).size(), 2u + 2u + 1u);
}

// Columns wider than the page: the fonts shrink together so the last column ends inside the
// right margin instead of running off the sheet.
TEST_F(ColumnarReportTest, ShrinksTheFontsWhenTheColumnsAreWiderThanThePage) {
  report.columns = {{th("วันที่"), 12}, {th("เวลา"), 8}, {th("ลำดับเข้า"), 10}, {th("พนักงาน"), 8},
                    {th("รายการ"), 15}, {th("ข้อมูลเดิม"), 15}, {th("ข้อมูลใหม่"), 15}};
  // The widths add up to 12 + 8 + 10 + 8 + 15 + 15 + 15 = 83 characters, which this checks is
  // wider than the page in the unshrunk body font.
  ASSERT_GT(83 * job.textWidth("0", report.bodyFont), job.pageWidth()) << "the case needs a wide table";
  int n = 0;
  report.print(job, [&](std::vector<std::string>& cells) {
    if (n++) return false;
    cells = {"02/03/2026", "10:15:00", "1-000123", "SOMPONG", "x", "4500.0000", "4600.0000"};
    return true;
  });
  const auto texts = textsOfPage(0);
  // Index 15 skips the title, the heading and 7 column headings (9 texts), then 6 cells, landing
  // on the row's seventh cell.
  const auto& last = texts[2 + 7 + 6];  // title, heading, 7 column headings, then the row
  EXPECT_EQ(last.text, "4600.0000");
  const FontStyle body = last.font;
  // Font heights are negative here, so comparing the negated values shows the shrunk body font is
  // smaller.
  EXPECT_LT(-body.height, -report.bodyFont.height);
  EXPECT_LE(last.x + job.textWidth(last.text, body), job.pageWidth() - 60);
  EXPECT_EQ(texts[2 + 7 + 3].text, "SOMPONG") << "a code as long as its column is printed whole";
  EXPECT_LT(-texts[0].font.height, -report.titleFont.height) << "the title shrinks with the body";
}

TEST_F(ColumnarReportTest, CutsCellsToTheirColumnWidth) {
  int n = 0;
  report.print(job, [&](std::vector<std::string>& cells) {
    if (n++) return false;
    cells = {std::string(40, 'W'), "1"};
    return true;
  });
  const auto texts = textsOfPage(0);
  const int width = job.textWidth(std::string(12, '0'), report.bodyFont);
  // A 40-character cell is cut to fit the first column, 12 '0' widths, but never to nothing.
  EXPECT_LE(job.textWidth(texts[4].text, report.bodyFont), width);
  EXPECT_FALSE(texts[4].text.empty());
}

}  // namespace
}  // namespace vemba::print
