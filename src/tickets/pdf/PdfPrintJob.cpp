/*
 * Renders a recording print job into a PDF file with Qt. textWidth and lineHeight build fonts
 * against a metrics-only device of the same resolution, so layout can be worked out before any
 * file exists. end() then replays the recorded pages into a QPdfWriter with the same font
 * construction, so measured and painted sizes agree. CP874 byte strings are decoded byte by byte
 * wherever text meets Qt. PdfPrintService hands out these jobs, and pdfApplication supplies the
 * QGuiApplication that Qt fonts need when none exists.
 */
#include "tickets/pdf/PdfPrintJob.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/Cp874.h"

namespace vemba::tickets {
namespace {

constexpr double kDesignDpi = 96.0;

QString toQString(std::string_view cp874) {
  QString out;
  // Each byte becomes exactly one UTF-16 unit, so the result has the input's length.
  out.reserve(static_cast<qsizetype>(cp874.size()));
  for (char c : cp874) {
    out.append(QChar(static_cast<char16_t>(text::decodeByte(static_cast<unsigned char>(c)))));
  }
  return out;
}

// Design pixels as dots of the file.
double toDots(int pixels) { return std::abs(pixels) * PdfPrintJob::kDpi / kDesignDpi; }

// The font at the file's resolution: a negative height is the characters' height, a positive
// one the whole cell (the em shrunk until the cell fits); a width stretches the face to that
// average character width.
QFont pdfFont(const print::FontStyle& style, QPaintDevice* device) {
  QFont font;
  const QString face = toQString(print::installedFace(style.face));
  // The fallback family follows the chosen face for glyphs the face lacks.
  font.setFamilies({face, toQString(print::kFallbackFace)});
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  // Height 0 means one sixth of an inch, 50 dots at 300 dpi. Otherwise the absolute height is
  // scaled, so 12 design pixels become 12 * 300 / 96 = 37.5 dots.
  double pixels = style.height == 0 ? PdfPrintJob::kDpi / 6.0 : toDots(style.height);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  if (style.height > 0) {
    const QFontMetricsF m(font, device);
    // A positive height names the whole cell, so the em shrinks by the ratio of wanted to measured
    // height: wanting 40 with a measured 50 gives 40 * 40 / 50 = 32.
    if (m.height() > 0) pixels = pixels * pixels / m.height();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  }
  if (style.width > 0) {
    const QFontMetricsF m(font, device);
    const double natural = m.averageCharWidth();
    if (natural > 0) {
      // Stretch is a percentage of the natural average width: 8 design pixels are 25 dots, and
      // against a natural 20 that gives 125. Qt accepts 1 to 4000, hence the clamp.
      const int stretch = static_cast<int>(std::lround(toDots(style.width) * 100.0 / natural));
      font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  return font;
}

// A device of the file's resolution for measuring before the file is written.
class Measure final : public QPaintDevice {
 public:
  // With no engine the device cannot be painted on, only asked for metrics.
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  // Reports kDpi on both axes so that font metrics resolve pixel sizes as the PDF writer does;
  // unlisted metrics get a nonzero size of 1000.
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
  // A single static device serves all measuring, created on first use.
  static Measure device;
  return device;
}

QPageSize pageSizeOf(const print::PaperSize& paper) {
  // ExactMatch keeps the paper's millimetre size instead of snapping it to a nearby standard size.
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
  // A second end() does nothing, so the file is written once.
  if (ended()) return Status::ok();
  // The base must end cleanly first, and its recorded pages are what gets painted.
  if (Status s = RecordingPrintJob::end(); !s) return s;
  const QString path = QString::fromStdString(m_file.string());
  QPdfWriter writer(path);
  writer.setResolution(kDpi);
  writer.setTitle(toQString(documentName()));
  writer.setCreator(QStringLiteral("VEMBA"));
  const auto& all = pages();
  auto layOut = [&writer](const Page& page) {
    return writer.setPageLayout(QPageLayout(pageSizeOf(page.paper), orientationOf(page.orientation),
                                            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  };
  // The first page's layout is set before painting begins, and each later page sets its own before
  // newPage. With no pages the file gets Qt's default page.
  if (!all.empty()) layOut(all.front());
  QPainter painter;
  // Fails with IoError when the file cannot be opened for writing.
  if (!painter.begin(&writer)) {
    return Status::error(StatusCode::IoError, "cannot write " + m_file.string());
  }
  bool first = true;
  for (const Page& page : all) {
    if (!first) {
      layOut(page);
      writer.newPage();
    }
    first = false;
    for (const Item& item : page.items) {
      if (const auto* t = std::get_if<Text>(&item)) {
        const QFont font = pdfFont(t->font, &writer);
        const QFontMetricsF m(font, &writer);
        const QString s = toQString(t->text);
        const double width = m.horizontalAdvance(s);
        double x = t->x;
        // x is the anchor point: a text 120 dots wide at x = 600 starts at 480 when right-aligned
        // and at 540 when centred.
        if (t->align == print::Align::Right) x -= width;
        if (t->align == print::Align::Center) x -= width / 2;
        painter.setFont(font);
        painter.setPen(Qt::black);
        // The recorded y is the top of the line and drawText wants the baseline, hence the added
        // ascent.
        painter.drawText(QPointF(x, t->y + m.ascent()), s);
      } else if (const auto* l = std::get_if<Line>(&item)) {
        QPen pen(QColor(redOf(l->pen.color), greenOf(l->pen.color),
                        blueOf(l->pen.color)));
        // Widths below 1 are drawn as 1 dot.
        pen.setWidth(std::max(1, l->pen.width));
        painter.setPen(pen);
        painter.drawLine(l->x1, l->y1, l->x2, l->y2);
      } else if (const auto* i = std::get_if<Image>(&item)) {
        const QImage image(QString::fromStdString(i->file.string()));
        // An unreadable image file is skipped, and a readable one is scaled into the recorded
        // rectangle.
        if (!image.isNull()) painter.drawImage(QRect(i->x, i->y, i->width, i->height), image);
      }
    }
  }
  // A write failure can also show only here, when the painter finishes the file.
  if (!painter.end()) return Status::error(StatusCode::IoError, "cannot write " + m_file.string());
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
  // Returns nullptr when an application already exists; the caller keeps using that one.
  if (QCoreApplication::instance() != nullptr) return nullptr;
  // Offscreen is set only when the variable is unset or empty, so an explicit platform choice
  // wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static, because Qt requires argc and argv to stay valid for the application's whole lifetime.
  static int argc = 1;
  static char name[] = "vembactl";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace vemba::tickets
