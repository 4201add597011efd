/*
 * Lets the recording job keep the pages and settings, while size and measurement questions go to
 * the QPrinter. The printer's orientation and paper size are kept in step with the recorded ones.
 * end finishes the recording once, then paints the pages straight onto the printer or, with
 * preview, inside a QPrintPreviewDialog. Fonts are converted to printer dots before measuring or
 * painting, so measured widths match painted text.
 */
#include "ui/QtPrintJob.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintPreviewDialog>

#include "ui/QtLook.h"
#include "print/qt/PagePainter.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

QPageLayout::Orientation qtOrientation(print::Orientation o) {
  return o == print::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The size is given in millimetres with no name; the fuzzy match lets a standard size be
// recognised in either orientation.
QPageSize qtPageSize(print::PaperSize paper) {
  return QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter, QString(),
                   QPageSize::FuzzyOrientationMatch);
}

}  // namespace

QtPrintJob::QtPrintJob(std::unique_ptr<QPrinter> printer, std::string documentName, bool preview,
                       QWidget* previewOwner)
    : print::RecordingPrintJob(std::move(documentName)),
      m_printer(std::move(printer)),
      m_preview(preview),
      m_previewOwner(previewOwner) {}

void QtPrintJob::setOrientation(print::Orientation orientation) {
  print::RecordingPrintJob::setOrientation(orientation);
  m_printer->setPageOrientation(qtOrientation(orientation));
}

void QtPrintJob::setPaperSize(print::PaperSize paper) {
  print::RecordingPrintJob::setPaperSize(paper);
  m_printer->setPageSize(qtPageSize(paper));
}

int QtPrintJob::pageWidth() const {
  // Width of the paintable area in printer dots at the printer's resolution, with the margins left
  // out.
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width();
}

int QtPrintJob::pageHeight() const {
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
}

int QtPrintJob::dpiX() const { return m_printer->resolution(); }

// The printer reports one resolution, so both axes share it.
int QtPrintJob::dpiY() const { return m_printer->resolution(); }

int QtPrintJob::textWidth(std::string_view text, const print::FontStyle& font) const {
  const QFontMetricsF m(toQFont(inDots(font, m_printer->resolution()), m_printer.get()), m_printer.get());
  return static_cast<int>(std::lround(m.horizontalAdvance(toQString(text))));
}

int QtPrintJob::lineHeight(const print::FontStyle& font) const {
  const QFontMetricsF m(toQFont(inDots(font, m_printer->resolution()), m_printer.get()), m_printer.get());
  return static_cast<int>(std::lround(m.height()));
}

Status QtPrintJob::paintOn(QPrinter& printer) const {
  print::PagePainting how;
  how.font = [&printer](const print::FontStyle& font) {
    return toQFont(inDots(font, printer.resolution()), &printer);
  };
  // Each page sets its own orientation and paper before it is painted.
  how.layOut = [&printer](const Page& page) {
    printer.setPageOrientation(qtOrientation(page.orientation));
    printer.setPageSize(qtPageSize(page.paper));
  };
  return print::paintPages(pages(), printer, how, documentName());
}

Status QtPrintJob::end() {
  // A second end does nothing and reports success.
  if (ended()) return Status::ok();
  Status s = print::RecordingPrintJob::end();
  if (!m_preview) return paintOn(*m_printer);
  QPrintPreviewDialog preview(m_printer.get(), m_previewOwner);
  preview.setObjectName(QStringLiteral("printPreview"));
  preview.setWindowTitle(toQString(documentName()));
  // The preview asks for painting whenever it needs pages, and again when printing from it; s
  // keeps the result of the last painting.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [this, &s](QPrinter* printer) { s = paintOn(*printer); });
  preview.exec();
  return s;
}

}  // namespace vemba::ui
