/*
 * Replays recorded pages onto a Qt paged device. Each page's set-up is applied before the page is
 * begun. Texts are positioned from their recorded top edge and alignment using the device's font
 * metrics, then lines and pictures are drawn as recorded. The PagePainting callbacks supply the
 * fonts and the page set-up, so the printer and PDF paths share this loop.
 */
#include "print/qt/PagePainter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>

#include "base/Color.h"
#include "base/Cp874.h"

namespace vemba::print {

QString toQString(std::string_view cp874) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp874.size()));
  // Each byte becomes exactly one UTF-16 unit, which is why the reserve of size() bytes is exact.
  for (char c : cp874) {
    out.append(QChar(static_cast<char16_t>(text::decodeByte(static_cast<unsigned char>(c)))));
  }
  return out;
}

Status paintPages(const std::vector<RecordingPrintJob::Page>& pages, QPagedPaintDevice& device,
                  const PagePainting& how, const std::string& what) {
  using Page = RecordingPrintJob::Page;
  // With no pages the device is never begun, so no empty page or file is produced.
  if (pages.empty()) return Status::ok();
  // The first page's paper and orientation must be set before painter.begin(), which starts that
  // page on the device.
  how.layOut(pages.front());
  QPainter painter;
  if (!painter.begin(&device)) return Status::error(StatusCode::IoError, "cannot print " + what);
  bool first = true;
  for (const Page& page : pages) {
    if (!first) {
      // Later pages are laid out before newPage() so the new page takes their own set-up.
      how.layOut(page);
      device.newPage();
    }
    first = false;
    for (const RecordingPrintJob::Item& item : page.items) {
      if (const auto* t = std::get_if<RecordingPrintJob::Text>(&item)) {
        const QFont font = how.font(t->font);
        // Metrics are taken against the device so widths and ascent are in device dots, matching
        // the recorded coordinates.
        const QFontMetricsF m(font, &device);
        const QString s = toQString(t->text);
        const double width = m.horizontalAdvance(s);
        double x = t->x;
        // The recorded x is the right edge or centre for these aligns: Right at x=1000 with width
        // 200 draws from 800, and Center from 900.
        if (t->align == Align::Right) x -= width;
        if (t->align == Align::Center) x -= width / 2;
        painter.setFont(font);
        painter.setPen(Qt::black);
        // drawText places the baseline, so the recorded top edge is moved down by the ascent.
        painter.drawText(QPointF(x, t->y + m.ascent()), s);
      } else if (const auto* l = std::get_if<RecordingPrintJob::Line>(&item)) {
        const Rgb c = l->pen.color;
        QPen pen(QColor(redOf(c), greenOf(c), blueOf(c)));
        // A pen width below 1 is drawn as 1.
        pen.setWidth(std::max(1, l->pen.width));
        painter.setPen(pen);
        painter.drawLine(l->x1, l->y1, l->x2, l->y2);
      } else if (const auto* i = std::get_if<RecordingPrintJob::Image>(&item)) {
        const QImage image(QString::fromStdString(i->file.string()));
        // A picture file that cannot be loaded is skipped without failing the job.
        if (!image.isNull()) painter.drawImage(QRect(i->x, i->y, i->width, i->height), image);
      }
    }
  }
  if (!painter.end()) return Status::error(StatusCode::IoError, "cannot print " + what);
  return Status::ok();
}

}  // namespace vemba::print
