#include "tickets/pdf/PdfPrintJob.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "print/qt/PagePainter.h"

namespace vemba::tickets {
namespace {

using print::toQString;

constexpr double kDesignDpi = 96.0;

// Design pixels as dots of the file.
double toDots(int pixels) { return std::abs(pixels) * PdfPrintJob::kDpi / kDesignDpi; }

// The font at the file's resolution: a negative height is the characters' height, a positive
// one the whole cell (the em shrunk until the cell fits); a width stretches the face to that
// average character width.
QFont pdfFont(const print::FontStyle& style, QPaintDevice* device) {
  QFont font;
  const QString face = toQString(print::installedFace(style.face));
  font.setFamilies({face, toQString(print::kFallbackFace)});
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  double pixels = style.height == 0 ? PdfPrintJob::kDpi / 6.0 : toDots(style.height);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  if (style.height > 0) {
    const QFontMetricsF m(font, device);
    if (m.height() > 0) pixels = pixels * pixels / m.height();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  }
  if (style.width > 0) {
    const QFontMetricsF m(font, device);
    const double natural = m.averageCharWidth();
    if (natural > 0) {
      const int stretch = static_cast<int>(std::lround(toDots(style.width) * 100.0 / natural));
      font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  return font;
}

// A device of the file's resolution for measuring before the file is written.
class Measure final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return PdfPrintJob::kDpi;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return 16777216;
      default:
        return 1000;
    }
  }
};

Measure& measure() {
  static Measure device;
  return device;
}

QPageSize pageSizeOf(const print::PaperSize& paper) {
  return QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter, QString(),
                   QPageSize::ExactMatch);
}

QPageLayout::Orientation orientationOf(print::Orientation o) {
  return o == print::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

PdfPrintJob::PdfPrintJob(std::filesystem::path file, std::string documentName)
    : RecordingPrintJob(std::move(documentName), kDpi), m_file(std::move(file)) {}

int PdfPrintJob::textWidth(std::string_view text, const print::FontStyle& font) const {
  const QFontMetricsF m(pdfFont(font, &measure()), &measure());
  return static_cast<int>(std::lround(m.horizontalAdvance(toQString(text))));
}

int PdfPrintJob::lineHeight(const print::FontStyle& font) const {
  const QFontMetricsF m(pdfFont(font, &measure()), &measure());
  return static_cast<int>(std::lround(m.height()));
}

Status PdfPrintJob::end() {
  if (ended()) return Status::ok();
  if (Status s = RecordingPrintJob::end(); !s) return s;
  const QString path = QString::fromStdString(m_file.string());
  QPdfWriter writer(path);
  writer.setResolution(kDpi);
  writer.setTitle(toQString(documentName()));
  writer.setCreator(QStringLiteral("VEMBA"));
  print::PagePainting how;
  how.font = [&writer](const print::FontStyle& font) { return pdfFont(font, &writer); };
  how.layOut = [&writer](const Page& page) {
    writer.setPageLayout(QPageLayout(pageSizeOf(page.paper), orientationOf(page.orientation),
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  };
  if (!pages().empty()) return print::paintPages(pages(), writer, how, m_file.string());
  // A job without a page still leaves its file: one blank sheet.
  QPainter blank;
  if (!blank.begin(&writer) || !blank.end()) {
    return Status::error(StatusCode::IoError, "cannot print " + m_file.string());
  }
  return Status::ok();
}

Result<std::unique_ptr<print::PrintJob>> PdfPrintService::open(const print::PrintRequest& request) {
  if (request.pdfFile.empty()) {
    return Status::error(StatusCode::Invalid, "no PDF file to print to");
  }
  return std::unique_ptr<print::PrintJob>(
      std::make_unique<PdfPrintJob>(request.pdfFile, request.documentName));
}

std::unique_ptr<QGuiApplication> pdfApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "vembactl";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace vemba::tickets
