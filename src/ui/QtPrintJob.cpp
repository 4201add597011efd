#include "ui/QtPrintJob.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>

#include "ui/QtLook.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

QPageLayout::Orientation qtOrientation(print::Orientation o) {
  return o == print::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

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
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).width();
}

int QtPrintJob::pageHeight() const {
  return m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
}

int QtPrintJob::dpiX() const { return m_printer->resolution(); }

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
  if (pages().empty()) return Status::ok();
  printer.setPageOrientation(qtOrientation(pages().front().orientation));
  printer.setPageSize(qtPageSize(pages().front().paper));
  QPainter painter;
  if (!painter.begin(&printer)) {
    return Status::error(StatusCode::IoError, "cannot print " + documentName());
  }
  bool first = true;
  for (const Page& page : pages()) {
    if (!first) {
      printer.setPageOrientation(qtOrientation(page.orientation));
      printer.setPageSize(qtPageSize(page.paper));
      printer.newPage();
    }
    first = false;
    for (const Item& item : page.items) {
      if (const auto* t = std::get_if<Text>(&item)) {
        const QFont font = toQFont(inDots(t->font, printer.resolution()), &printer);
        const QFontMetricsF m(font, &printer);
        const QString text = toQString(t->text);
        const double width = m.horizontalAdvance(text);
        double x = t->x;
        if (t->align == print::Align::Right) x -= width;
        if (t->align == print::Align::Center) x -= width / 2;
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x, t->y + m.ascent()), text);
      } else if (const auto* l = std::get_if<Line>(&item)) {
        QPen pen(toQColor(l->pen.color));
        pen.setWidth(std::max(1, l->pen.width));
        painter.setPen(pen);
        painter.drawLine(l->x1, l->y1, l->x2, l->y2);
      } else if (const auto* i = std::get_if<Image>(&item)) {
        const QImage image(QString::fromStdString(i->file.string()));
        if (!image.isNull()) painter.drawImage(QRect(i->x, i->y, i->width, i->height), image);
      }
    }
  }
  if (!painter.end()) return Status::error(StatusCode::IoError, "cannot print " + documentName());
  return Status::ok();
}

Status QtPrintJob::end() {
  if (ended()) return Status::ok();
  Status s = print::RecordingPrintJob::end();
  if (!m_preview) return paintOn(*m_printer);
  QPrintPreviewDialog preview(m_printer.get(), m_previewOwner);
  preview.setObjectName(QStringLiteral("printPreview"));
  preview.setWindowTitle(toQString(documentName()));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [this, &s](QPrinter* printer) { s = paintOn(*printer); });
  preview.exec();
  return s;
}

}  // namespace vemba::ui
