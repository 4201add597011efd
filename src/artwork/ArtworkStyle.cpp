/*
 * Supplies the palette, fonts and drawing helpers that the artwork's pictures and button bitmaps
 * are built from. Colours are fixed values returned by plain functions, and face and canvas hand
 * back ready-made fonts and opaque images. The drawing helpers buttonFace, tile, truckOnScale and
 * emblem wrap their work in save and restore, so the caller's pen, brush, hints and transform come
 * back unchanged; smooth and shadowedText instead leave their settings on the painter. emblem
 * paints a gold disc and then calls truckOnScale to fit the truck inside it, while the scenes call
 * truckOnScale directly at larger sizes.
 */
#include "artwork/ArtworkStyle.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace vemba::artwork::art {

QColor fieldDark() { return QColor(0x0f, 0x3d, 0x24); }
QColor fieldMid() { return QColor(0x1d, 0x6b, 0x3c); }
QColor leaf() { return QColor(0x4c, 0xa8, 0x4f); }
QColor gold() { return QColor(0xf2, 0xc1, 0x4e); }
QColor goldDark() { return QColor(0xb0, 0x7d, 0x12); }
QColor cream() { return QColor(0xff, 0xf6, 0xdc); }
QColor ink() { return QColor(0x3a, 0x26, 0x00); }
QColor steel() { return QColor(0x6b, 0x72, 0x80); }

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Sizes are set in pixels, not points, so the lettering keeps its size in the fixed-size pictures
// whatever the screen's resolution.
QFont face(const char* family, int pixels, bool bold) {
  QFont f(QString::fromLatin1(family));
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// Format_RGB32 has no alpha channel, so the filled image is fully opaque and translucent colours
// painted later blend over the fill.
QImage canvas(int width, int height, QColor background) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(background);
  return image;
}

// These hints stay on the painter until a restore takes them back or they are reset.
void smooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// The shadow goes first, shifted one pixel right and down in 150-alpha black, so the coloured text
// covers all of it but a lower-right fringe; the pen is left set to color.
void shadowedText(QPainter& painter, const QRectF& box, int flags, const QString& text, QColor color) {
  painter.setPen(QColor(0, 0, 0, 150));
  painter.drawText(box.translated(1, 1), flags, text);
  painter.setPen(color);
  painter.drawText(box, flags, text);
}

void buttonFace(QPainter& painter, const QRect& box) {
  painter.save();
  // Antialiasing is off so each one-pixel line of the bevel lands on a whole pixel row or column.
  painter.setRenderHint(QPainter::Antialiasing, false);
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, QColor(0xff, 0xf4, 0xcc));
  g.setColorAt(0.45, QColor(0xf7, 0xd7, 0x7a));
  g.setColorAt(1, QColor(0xe0, 0xa8, 0x2e));
  painter.fillRect(box, g);
  // The bevel: light along the top and left, dark along the bottom and right, inside the box.
  const int l = box.left(), r = box.right(), t = box.top(), b = box.bottom();
  painter.setPen(QColor(0x4a, 0x33, 0x00));
  // With a one-pixel pen Qt outlines a QRect one pixel past its right and bottom edges, so
  // shrinking it by one keeps the border inside: a box spanning columns 20..180 is outlined on
  // columns 20 and 180.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(QColor(0xff, 0xff, 0xf2));
  // The highlight and shadow lines run one pixel inside the border and stop at l + 1, r - 1, t + 1
  // and b - 1, clear of the border's corners.
  painter.drawLine(l + 1, t + 1, r - 1, t + 1);
  painter.drawLine(l + 1, t + 1, l + 1, b - 1);
  painter.setPen(QColor(0x9a, 0x6a, 0x0c));
  painter.drawLine(l + 1, b - 1, r - 1, b - 1);
  painter.drawLine(r - 1, t + 1, r - 1, b - 1);
  painter.restore();
}

void tile(QPainter& painter, int size, QColor base) {
  painter.save();
  // The grey square is filled first so the corners outside the rounded tile show it.
  painter.fillRect(0, 0, size, size, QColor(0xd8, 0xd8, 0xd4));
  smooth(painter);
  // The half-pixel offset puts the one-pixel antialiased outline on pixel centres; for size 28 the
  // tile spans 0.5 to 27.5.
  const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
  QLinearGradient g(0, 0, 0, size);
  g.setColorAt(0, base.lighter(135));
  g.setColorAt(1, base.darker(115));
  painter.setPen(QPen(base.darker(160), 1));
  painter.setBrush(g);
  painter.drawRoundedRect(box, 5, 5);
  // A soft sheen over the upper half.
  QLinearGradient sheen(0, 0, 0, size / 2.0);
  sheen.setColorAt(0, QColor(255, 255, 255, 70));
  sheen.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sheen);
  // The sheen covers the top half, 14 rows for size 28, fading from alpha 70 to nothing.
  painter.drawRoundedRect(QRectF(2, 1.5, size - 4.0, size / 2.0), 4, 4);
  painter.restore();
}

void truckOnScale(QPainter& painter, const QRectF& box, QColor body, QColor cargo, QColor platform) {
  painter.save();
  smooth(painter);
  // Laid out on a 200 × 100 grid, scaled into the box.
  painter.translate(box.topLeft());
  // Everything below uses the 200 × 100 grid; the 51 × 25.5 box of an emblem of radius 34 scales
  // it by 0.255.
  painter.scale(box.width() / 200.0, box.height() / 100.0);
  painter.setPen(Qt::NoPen);

  // The weighbridge: the deck and the pit walls at its ends.
  painter.setBrush(platform.darker(130));
  painter.drawRect(QRectF(4, 86, 192, 10));
  painter.setBrush(platform);
  painter.drawRect(QRectF(10, 82, 180, 7));

  // The load heaped above the bed, then the bed with its boards.
  QPainterPath heap;
  heap.moveTo(18, 40);
  heap.cubicTo(30, 14, 60, 12, 72, 24);
  heap.cubicTo(84, 8, 112, 10, 124, 40);
  heap.closeSubpath();
  painter.setBrush(cargo);
  painter.drawPath(heap);
  painter.setBrush(cargo.darker(125));
  for (int i = 0; i < 5; ++i) painter.drawEllipse(QPointF(32 + i * 20, 30 - (i % 2) * 5), 5, 4);
  painter.setBrush(body);
  painter.drawRoundedRect(QRectF(14, 38, 116, 34), 3, 3);
  painter.setBrush(body.darker(130));
  // Boards every 16 units from x 30, seven in all, the last at 126.
  for (int x = 30; x < 130; x += 16) painter.drawRect(QRectF(x, 40, 2, 30));

  // The cab with its window, bumper and lamp.
  QPainterPath cab;
  cab.moveTo(134, 72);
  cab.lineTo(134, 30);
  cab.quadTo(134, 26, 140, 26);
  cab.lineTo(166, 26);
  cab.lineTo(182, 48);
  cab.lineTo(186, 50);
  cab.lineTo(186, 72);
  cab.closeSubpath();
  painter.setBrush(body);
  painter.drawPath(cab);
  QPainterPath window;
  window.moveTo(142, 32);
  window.lineTo(164, 32);
  window.lineTo(176, 48);
  window.lineTo(142, 48);
  window.closeSubpath();
  painter.setBrush(QColor(0xcf, 0xe8, 0xf5));
  painter.drawPath(window);
  painter.setBrush(body.darker(140));
  painter.drawRect(QRectF(130, 62, 58, 6));
  painter.setBrush(gold());
  painter.drawRect(QRectF(181, 54, 5, 5));

  // Wheels.
  for (double x : {36.0, 62.0, 108.0, 162.0}) {
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawEllipse(QPointF(x, 74), 9, 9);
    painter.setBrush(QColor(0xb8, 0xbe, 0xc6));
    painter.drawEllipse(QPointF(x, 74), 3.5, 3.5);
  }
  painter.restore();
}

void emblem(QPainter& painter, const QPointF& centre, double radius) {
  painter.save();
  smooth(painter);
  // The gradient's centre is moved up and left by a third of the radius, putting the brightest
  // part near the disc's top-left.
  QRadialGradient g(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
  g.setColorAt(0, QColor(0xff, 0xe2, 0x8a));
  g.setColorAt(1, QColor(0xd9, 0x9a, 0x1c));
  // The rim scales with the disc: radius 34 gives a pen about 2.8 wide.
  painter.setPen(QPen(cream(), radius / 12.0));
  painter.setBrush(g);
  painter.drawEllipse(centre, radius, radius);
  const double w = radius * 1.5;
  // The truck box is 1.5 radii wide and half as high, centred across the disc and raised by 0.05
  // radius; radius 34 gives a 51 × 25.5 box starting 25.5 left of and 14.45 above the centre.
  truckOnScale(painter, QRectF(centre.x() - w / 2, centre.y() - w / 4 - radius * 0.05, w, w / 2),
               fieldMid().darker(120), QColor(0xfb, 0xf0, 0xc8), fieldDark());
  painter.restore();
}

}  // namespace vemba::artwork::art
