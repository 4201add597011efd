// The audit list printed as the yard's settings make it (report fonts of height -16 after the
// font check, times [Misc] Factor 2) on a 1,200-dpi printer, read back from the PDF: the text is
// readable, the table spans the page without running off it, and the user's code is whole.

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/GuiTest.h"
#include "app/Settings.h"
#include "base/Cp874.h"
#include "platform/Clock.h"
#include "ui/QtPrintJob.h"
#include "users/AuditReport.h"

namespace vemba::users {
namespace {

using text::th;

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Word {
  QString text;
  QRectF box;
};

// Every word pdftotext -bbox finds, with its box in points.
std::vector<Word> wordsOf(const QString& pdf) {
  const QString xml = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  std::vector<Word> words;
  for (auto it = word.globalMatch(xml); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
  }
  return words;
}

TEST(AuditPrint, TheReportFontsPrintReadablyAcrossThePageOnAHighResolutionPrinter) {
  vemba::testing::app();
  app::Settings settings;
  for (auto* face : {&settings.CFONT1, &settings.CFONT2, &settings.CFONT3}) *face = "EucrosiaUPC";
  for (auto* width : {&settings.CWIDTH1, &settings.CWIDTH2, &settings.CWIDTH3}) *width = "0";
  for (auto* height : {&settings.CHEIGHT1, &settings.CHEIGHT2, &settings.CHEIGHT3}) *height = "-16";
  settings.CPEN1 = "1";
  settings.CPRNFAC = 2.0;
  const Date day = *Date::fromYmd(2026, 3, 2);
  platform::FixedClock clock{DateTime{day, 9 * 3600}};
  const print::ColumnarReport report = auditReportLayout(settings, clock, {day, day});

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("audit.pdf"));
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdf);
  printer->setResolution(1200);
  ui::QtPrintJob job(std::move(printer), "Audit trail", false);
  int rows = 0;
  report.print(job, [&](std::vector<std::string>& cells) {
    if (rows++ == 3) return false;
    cells = {"02/03/2026", "10:15:00", "1-000123", "SOMPONG", th("ราคา"), "    4500.0000", "    4600.0000"};
    return true;
  });
  ASSERT_TRUE(job.end().isOk());

  const auto words = wordsOf(pdf);
  auto find = [&](const QString& text) {
    for (const auto& w : words) {
      if (w.text == text) return w.box;
    }
    return QRectF();
  };
  const QRectF staff = find(QStringLiteral("SOMPONG"));
  ASSERT_FALSE(staff.isEmpty()) << "the user's code is printed whole";
  // Body font -16 x 2 = -32 font units (a third of an inch), shrunk with the others until the
  // seven columns fit across A4: lines still well over 12 points, whatever the printer.
  EXPECT_GT(staff.height(), 12.0);
  const QRectF last = find(QStringLiteral("4600.0000"));
  ASSERT_FALSE(last.isEmpty());
  const double pageWidth = 595.3;  // A4 across, in points
  EXPECT_LT(last.right(), pageWidth) << "the table stays on the page";
  EXPECT_GT(last.right(), pageWidth * 0.6) << "the table spans the page";
}

}  // namespace
}  // namespace vemba::users
