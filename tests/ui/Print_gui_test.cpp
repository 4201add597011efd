/*
 * Prints through QtPrintService and QtPrintJob into PDF files in a temporary folder, then reads
 * the results back with the poppler tools pdftotext, pdfinfo and pdfimages, run as child
 * processes. Helpers turn the tools' output into comparable values: bare strips Thai marks and
 * blanks, infoValue takes a number from pdfinfo's report, and boxOf finds a word's box in
 * pdftotext -bbox output. The PrintTest fixture holds the folder, the path of the PDF last opened,
 * and a print service. The checks cover text read back, word positions and sizes across
 * resolutions, page size in landscape, images, page counts of a columnar report, the preview
 * dialog, the printer kept across restarts, and the mapping of Windows Thai faces to installed
 * fonts.
 */
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/GuiTest.h"
#include "base/Cp874.h"
#include "ui/QtLook.h"
#include "ui/QtPrintJob.h"
#include "ui/QtPrintService.h"
#include "print/ColumnarReport.h"

namespace vemba::ui {
namespace {

using text::th;

// Runs a poppler tool and returns what it printed.
QString run(const QString& program, const QStringList& args) {
  // Waits up to 30 seconds. A timeout is reported as a failure, but whatever standard output there
  // is still comes back; standard error is ignored.
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Text as pdftotext gives it back, compared without Thai vowel and tone marks and blanks: it
// orders marks by their position on the page and reads the faces' shifted marks as private
// characters.
QString bare(QString text) {
  text.replace(QChar(0x0E33), QChar(0x0E32));  // sara am comes back as nikhahit + sara aa
  QString out;
  // Applied to both the expected and the extracted text, so the comparison ignores only the marks
  // and blanks; the remaining characters keep their order.
  for (QChar c : text) {
    const char16_t u = c.unicode();
    const bool mark = u == 0x0E31 || (u >= 0x0E34 && u <= 0x0E3A) || (u >= 0x0E47 && u <= 0x0E4E) ||
                      (u >= 0xF700 && u <= 0xF71A);  // the faces' shifted forms of the marks
    if (!mark && !c.isSpace()) out.append(c);
  }
  return out;
}

// The number after "key:" in pdfinfo's report.
double infoValue(const QString& info, const QString& key, int which = 0) {
  // Matches "key:", blanks, then a number, with an optional second number after " x ", as on
  // pdfinfo's page size line. which 1 picks that second number.
  const QRegularExpression line(key + QStringLiteral(":\\s+([0-9.]+)(?: x ([0-9.]+))?"));
  const auto m = line.match(info);
  // Gives -1 when the key is missing. An unmatched second group yields an empty capture, which
  // converts to 0.
  return m.hasMatch() ? m.captured(1 + which).toDouble() : -1;
}

// The box pdftotext -bbox gives the first word `word`, in points from the top left of the page;
// an empty box when the word is not there.
QRectF boxOf(const QString& boxes, const QString& word) {
  // Delimited by '>' and '<', so only a whole word matches, and the first occurrence wins.
  const qsizetype at = boxes.indexOf(QLatin1Char('>') + word + QLatin1Char('<'));
  if (at < 0) return {};
  // Steps back to the opening word tag that holds the coordinates of the found word.
  const qsizetype start = boxes.lastIndexOf(QStringLiteral("<word"), at);
  const QString tag = boxes.mid(start, at - start);
  auto attr = [&](const char* name) {
    const QString key = QString::fromLatin1(name) + QStringLiteral("=\"");
    // Each attribute's value is the text between key=" and the next quote.
    const qsizetype i = tag.indexOf(key) + key.size();
    return tag.mid(i, tag.indexOf(QLatin1Char('"'), i) - i).toDouble();
  };
  return QRectF(QPointF(attr("xMin"), attr("yMin")), QPointF(attr("xMax"), attr("yMax")));
}

class PrintTest : public testing::GuiTest {
 protected:
  // Keeps a copy of the PDF beside the screenshots, so a person can look at it.
  void keep() const {
    // Under the build folder given by VEMBA_BINARY_DIR, next to the screenshots.
    const QString shots = QStringLiteral(VEMBA_BINARY_DIR "/screenshots/");
    QDir().mkpath(shots);
    const QString copy = shots + QFileInfo(pdf).fileName();
    // QFile::copy does not overwrite an existing file, so an older copy is removed first.
    QFile::remove(copy);
    QFile::copy(pdf, copy);
  }

  // Records the path in pdf for keep and the tools. Returns null on failure, so the caller's
  // ASSERT_TRUE(job) stops the test.
  std::unique_ptr<print::PrintJob> openPdf(const char* name) {
    pdf = dir.filePath(QString::fromLatin1(name));
    auto job = service.open({th("ใบชั่ง"), "Ticket", false, pdf.toStdString()});
    EXPECT_TRUE(job.isOk());
    return job.isOk() ? std::move(job.value()) : nullptr;
  }

  // Deleted with its contents when the fixture ends.
  QTemporaryDir dir;
  QString pdf;
  QtPrintService service;
};

TEST_F(PrintTest, ThaiTextPrintedToPdfReadsBack) {
  auto job = openPdf("ticket.pdf");
  ASSERT_TRUE(job);
  EXPECT_EQ(job->dpiX(), 300);
  EXPECT_NEAR(job->pageWidth(), 2480, 2);   // A4 across at 300 dots per inch
  // 297 mm is 11.69 inches, times 300 gives about 3508 dots; the tolerance of 2 allows for
  // rounding.
  EXPECT_NEAR(job->pageHeight(), 3508, 2);
  const print::FontStyle angsana{"AngsanaUPC", 0, -20};
  // 1240 is half of 2480, so the centred title sits on the middle of the page.
  job->text(1240, 150, th("ใบชั่งน้ำหนักสินค้า"), angsana, print::Align::Center);
  job->text(600, 300, th("ทะเบียนรถ กข-1234"), print::FontStyle{"EucrosiaUPC", 0, -16}, print::Align::Left);
  // The fourth FontStyle field asks for bold, as the face test below confirms with cell.bold().
  job->text(2300, 450, "12,345 Kg.", print::FontStyle{"MS Sans Serif", 0, -13, true}, print::Align::Right);
  job->line(100, 600, 2380, 600, print::PenSpec{4});
  ASSERT_TRUE(job->end().isOk());
  keep();

  const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
  // Thai text is compared through bare; the Latin text on the third line can be compared as it
  // stands.
  EXPECT_TRUE(bare(text).contains(bare(QString::fromUtf8("ใบชั่งน้ำหนักสินค้า")))) << text.toStdString();
  EXPECT_TRUE(bare(text).contains(bare(QString::fromUtf8("ทะเบียนรถ กข-1234")))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("12,345 Kg."))) << text.toStdString();

  // Positions: a dot is 72/300 of a point; left-aligned text starts at its x, right-aligned
  // text ends at its x.
  const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  auto wordBox = [&](const QString& word) { return boxOf(boxes, word); };
  // 600 dots at 300 dpi is 144 points, and 2300 dots is 552 points; both are allowed 3 points
  // either way.
  EXPECT_NEAR(wordBox(QString::fromUtf8("ทะเบียนรถ")).left(), 600 * 72.0 / 300, 3);
  EXPECT_NEAR(wordBox(QStringLiteral("Kg.")).right(), 2300 * 72.0 / 300, 3);
}

// Font sizes are 1/96 inch whatever the printer: the same text prints the same size at the
// PDF's 300 dots per inch and at the 1,200 of a high-resolution printer, and positions given in
// dots (here hundredths of an inch turned into dots) land exactly.
TEST_F(PrintTest, AFontPrintsTheSameSizeAtEveryResolution) {
  // Holds the SOMPONG box at each resolution, compared once both PDFs exist.
  QRectF boxes[2];
  const int resolutions[] = {300, 1200};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(resolutions[i]);
    const QString file = dir.filePath(QStringLiteral("size%1.pdf").arg(resolutions[i]));
    // The resolution is forced after construction, and zero margins put dot 0 at the page edge, so
    // a dot count maps straight to inches.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setResolution(resolutions[i]);
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QtPrintJob job(std::move(printer), "Audit trail", false);
    ASSERT_EQ(job.dpiX(), resolutions[i]);
    // Exact in integers because both resolutions are multiples of 100: 100 hundredths is 300 dots
    // at 300 dpi and 1200 at 1200, which is 72 points.
    auto dots = [&](int hundredths) { return hundredths * job.dpiX() / 100; };
    // Height -32: characters a third of an inch (24 points) high.
    job.text(dots(100), dots(200), "SOMPONG", print::FontStyle{"Tahoma", 0, -32});
    // Right-aligned at 450 hundredths, so the right edge of X lands at 324 points.
    job.text(dots(450), dots(200), "X", print::FontStyle{"Tahoma", 0, -32}, print::Align::Right);
    ASSERT_TRUE(job.end().isOk());
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    boxes[i] = boxOf(bbox, QStringLiteral("SOMPONG"));
    ASSERT_FALSE(boxes[i].isEmpty()) << bbox.toStdString();
    EXPECT_NEAR(boxes[i].left(), 72.0, 1.0);                             // 1.00 inch
    EXPECT_NEAR(boxOf(bbox, QStringLiteral("X")).right(), 4.5 * 72, 1.0);  // 4.50 inches
    EXPECT_GT(boxes[i].height(), 24.0) << "a line at least as tall as the characters";
    EXPECT_LT(boxes[i].height(), 40.0);
  }
  // The same word must have the same height, width and top at both resolutions, within half a
  // point to a point.
  EXPECT_NEAR(boxes[0].height(), boxes[1].height(), 0.5);
  EXPECT_NEAR(boxes[0].width(), boxes[1].width(), 1.0);
  EXPECT_NEAR(boxes[0].top(), boxes[1].top(), 0.5);
}

// The printer set-up offers the system's printers; the one chosen is kept in the station's
// configuration file and offered first after a restart.
TEST_F(PrintTest, ThePrinterChosenInTheSetUpIsKeptForTheStation) {
  // The station's configuration file sits in the temporary folder, and names supplies the two
  // printers the set-up lists.
  const std::filesystem::path ini = dir.filePath(QStringLiteral("VEMBA.INI")).toStdString();
  auto names = [] { return std::vector<std::string>{"HP-LaserJet", "TicketPrinter"}; };
  {
    QtPrintService station(ini, names);
    EXPECT_TRUE(station.chosenPrinter().empty());
    testing::whenModal([&](QWidget* d) {
      EXPECT_EQ(d->windowTitle(), QString::fromUtf8("  ส่วนการตั้งค่าเครื่องพิมพ์"));
      auto* list = testing::find<QComboBox>(d, "printerList");
      ASSERT_NE(list, nullptr);
      EXPECT_EQ(list->count(), 2);
      // With focus on the list, Down moves from the first entry to the second, which is the name
      // expected afterwards.
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Down);
      testing::pressAccept(d);
    });
    // Blocks until the handler accepts the set-up dialog.
    station.PRINTERSETUP();
    EXPECT_EQ(station.chosenPrinter(), "TicketPrinter");
  }
  QtPrintService restarted(ini, names);
  EXPECT_EQ(restarted.chosenPrinter(), "TicketPrinter");
  QString offered;
  testing::whenModal([&](QWidget* d) {
    offered = testing::find<QComboBox>(d, "printerList")->currentText();
    // Cancelling must keep the printer already chosen.
    testing::pressCancel(d);
  });
  restarted.PRINTERSETUP();
  EXPECT_EQ(offered, QStringLiteral("TicketPrinter"));
  EXPECT_EQ(restarted.chosenPrinter(), "TicketPrinter");
}

TEST_F(PrintTest, LandscapeSwapsThePrintableSize) {
  auto job = openPdf("landscape.pdf");
  ASSERT_TRUE(job);
  // Landscape swaps the printable size: 3508 across and 2480 down.
  job->setOrientation(print::Orientation::Landscape);
  EXPECT_NEAR(job->pageWidth(), 3508, 2);
  EXPECT_NEAR(job->pageHeight(), 2480, 2);
  // A5 is 148 by 210 mm. Turned, it is 210 mm (2480 dots) across and 148 mm (148/25.4*300, about
  // 1748 dots) down, which pdfinfo reports as about 595.3 by 419.5 points.
  job->setPaperSize({148, 210});  // A5, turned
  EXPECT_NEAR(job->pageWidth(), 2480, 2);
  EXPECT_NEAR(job->pageHeight(), 1748, 2);
  job->text(10, 10, "x", print::FontStyle{});
  ASSERT_TRUE(job->end().isOk());
  const QString info = run(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_NEAR(infoValue(info, QStringLiteral("Page size")), 595.3, 1) << info.toStdString();
  EXPECT_NEAR(infoValue(info, QStringLiteral("Page size"), 1), 419.5, 1) << info.toStdString();
}

TEST_F(PrintTest, ImagesArePlacedOnThePage) {
  // A solid 40 by 20 bitmap saved as BMP, so the job loads the image from a file.
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  const QString file = dir.filePath(QStringLiteral("logo.bmp"));
  ASSERT_TRUE(logo.save(file));
  auto job = openPdf("image.pdf");
  ASSERT_TRUE(job);
  job->image(100, 100, 400, 200, file.toStdString());
  ASSERT_TRUE(job->end().isOk());
  const QString images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
  // The listing is expected to name exactly one image.
  EXPECT_EQ(images.count(QStringLiteral("image")), 1) << images.toStdString();
}

TEST_F(PrintTest, AColumnarReportPrintsItsPagesToPdf) {
  auto job = openPdf("audit.pdf");
  ASSERT_TRUE(job);
  print::ColumnarReport report;
  // Titles and footings are callbacks of the page number, so each page can print its own number.
  report.titles.push_back({[](int) { return th("รายงานบันทึกการแก้ไขข้อมูล"); }, print::Align::Center});
  report.footings.push_back({[](int page) { return th("หน้า ") + std::to_string(page); }, print::Align::Left});
  report.columns = {{th("วันที่"), 12}, {th("ข้อมูลเดิม"), 15}, {th("ข้อมูลใหม่"), 15}};
  report.titleFont = {"AngsanaUPC", 0, -22, true};
  report.headingFont = {"AngsanaUPC", 0, -18};
  report.bodyFont = {"AngsanaUPC", 0, -14};
  report.margins = {0.2, 0.2, 0.2, 1.0};
  int n = 0;
  // The row callback fills one row and returns true, or returns false after the 120th row to end
  // the report. print returns the number of pages it produced.
  const int pages = report.print(*job, [&](std::vector<std::string>& cells) {
    if (n == 120) return false;
    ++n;
    cells = {"02/03/2026", th("เดิม ") + std::to_string(n), th("ใหม่ ") + std::to_string(n)};
    return true;
  });
  ASSERT_TRUE(job->end().isOk());
  keep();
  // 120 rows must spill onto more than one page.
  EXPECT_GT(pages, 1);
  const QString info = run(QStringLiteral("pdfinfo"), {pdf});
  EXPECT_EQ(infoValue(info, QStringLiteral("Pages")), pages) << info.toStdString();
  const QString text = bare(run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
  EXPECT_TRUE(text.contains(bare(QString::fromUtf8("รายงานบันทึกการแก้ไขข้อมูล"))));
  EXPECT_TRUE(text.contains(bare(QString::fromUtf8("ข้อมูลเดิม"))));
  // The last row is present, so no row was lost between pages.
  EXPECT_TRUE(text.contains(bare(QString::fromUtf8("ใหม่ 120"))));
  // bare drops the blank after the word, so the page number follows it directly; the footing of
  // the last page must appear.
  EXPECT_TRUE(text.contains(bare(QString::fromUtf8("หน้า ")) + QString::number(pages)));
}

TEST_F(PrintTest, ThePreviewShowsThePagesUntilClosed) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(dir.filePath(QStringLiteral("preview.pdf")));
  // true asks for a preview, so end() opens a QPrintPreviewDialog modally and returns once it is
  // closed.
  QtPrintJob job(std::move(printer), "Audit trail", true);
  job.text(100, 100, th("ตัวอย่างก่อนพิมพ์"), print::FontStyle{"AngsanaUPC", 0, -80});
  bool previewed = false;
  testing::whenModal([&](QWidget* modal) {
    previewed = qobject_cast<QPrintPreviewDialog*>(modal) != nullptr;
    testing::saveScreenshot(modal, "print_preview");
    modal->close();
  });
  EXPECT_TRUE(job.end().isOk());
  EXPECT_TRUE(previewed);
}

TEST_F(PrintTest, WindowsThaiFacesMapToInstalledThaiFaces) {
  // For every listed Windows face, the mapped family must be installed, must support Thai, and
  // must be the family toQFont picks.
  for (const char* face : {"MS Sans Serif", "EucrosiaUPC", "LilyUPC", "AngsanaUPC", "CordiaUPC",
                           "BrowalliaUPC", "FreesiaUPC", "IrisUPC", "JasmineUPC", "KodchiangUPC",
                           "DilleniaUPC", "Courier New", "Tahoma"}) {
    const QString installed = QString::fromStdString(print::installedFace(face));
    EXPECT_TRUE(QFontDatabase::hasFamily(installed)) << face << " -> " << installed.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(installed).contains(QFontDatabase::Thai)) << face;
    EXPECT_EQ(toQFont(print::FontStyle{face, 0, -20}).family(), installed) << face;
  }
  // A face with no mapping falls back to Loma.
  EXPECT_EQ(toQFont(print::FontStyle{"No Such Face", 0, -20}).family(), QStringLiteral("Loma"));
  // A negative height is the characters' height, a positive one the whole cell.
  EXPECT_EQ(toQFont(print::FontStyle{"AngsanaUPC", 0, -40}).pixelSize(), 40);
  // A positive height of 80 is the whole cell: the metrics height comes out near 80, and the width
  // of 24 sets the average character width.
  const QFont cell = toQFont(print::FontStyle{"LilyUPC", 24, 80, true});
  EXPECT_NEAR(QFontMetricsF(cell).height(), 80, 4);
  EXPECT_TRUE(cell.bold());
  EXPECT_NEAR(QFontMetricsF(cell).averageCharWidth(), 24, 3);
}

}  // namespace
}  // namespace vemba::ui
