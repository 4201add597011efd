// The button-bar bitmaps: a rounded tile in the colour of the button's group with a white
// picture on it.

#include "artwork/ArtworkIcons.h"

#include <QPainterPath>
#include <functional>
#include <utility>

#include "artwork/ArtworkStyle.h"
#include "base/Cp874.h"

namespace vemba::artwork::art {
namespace {

// The groups' colours.
QColor reports() { return QColor(0x1e, 0x5a, 0xa8); }
// Group colours also serve as details inside other groups' tiles, such as report2's bars and
// calc's orange key.
QColor transfer() { return QColor(0x0e, 0x7c, 0x86); }
QColor upkeep() { return QColor(0xc8, 0x6a, 0x16); }
QColor tools() { return QColor(0x4b, 0x55, 0x63); }
QColor danger() { return QColor(0xb8, 0x32, 0x2a); }
QColor moving() { return QColor(0x1d, 0x7a, 0x3f); }
QColor period() { return QColor(0x6d, 0x3f, 0xa0); }

// Round caps and joins make short strokes on a small tile end rounded rather than square. The pen
// is white at width 2 unless another colour or width is given.
QPen line(QColor c = Qt::white, double width = 2) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with its corner folded.
void sheet(QPainter& p, const QRectF& r, QColor fill = Qt::white) {
  // The outline cuts the top-right corner diagonally by 5 px, and the grey triangle then fills
  // that cut. The translucent pen and the grey brush stay set afterwards, so every caller sets its
  // own before drawing more.
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - 5, r.top());
  path.lineTo(r.right(), r.top() + 5);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.setBrush(fill);
  p.drawPath(path);
  p.setBrush(QColor(0xd0, 0xd4, 0xda));
  QPainterPath fold;
  fold.moveTo(r.right() - 5, r.top());
  fold.lineTo(r.right() - 5, r.top() + 5);
  fold.lineTo(r.right(), r.top() + 5);
  fold.closeSubpath();
  p.drawPath(fold);
}

// Draws `count` grey rules, `step` apart, starting at `top`. With a count of 1 the step is unused,
// so report2 passes 0. The grey pen stays set afterwards.
void textLines(QPainter& p, double left, double right, double top, int count, double step) {
  p.setPen(QPen(QColor(0x8a, 0x93, 0xa0), 1.2));
  for (int i = 0; i < count; ++i) p.drawLine(QPointF(left, top + i * step), QPointF(right, top + i * step));
}

// The tip is at (tipX, cy) and the base is a vertical edge at baseX spanning cy ± half. A tip left
// of the base points left (prev: 8 against 19); a tip right of it points right (next: 20 against
// 9).
void triangle(QPainter& p, double tipX, double baseX, double cy, double half) {
  QPainterPath t;
  t.moveTo(tipX, cy);
  t.lineTo(baseX, cy - half);
  t.lineTo(baseX, cy + half);
  t.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(t);
}

void floppy(QPainter& p, const QRectF& r) {
  QPainterPath body;
  body.moveTo(r.topLeft());
  body.lineTo(r.right() - 4, r.top());
  body.lineTo(r.right(), r.top() + 4);
  body.lineTo(r.bottomRight());
  body.lineTo(r.bottomLeft());
  body.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(body);
  p.setBrush(QColor(0x9a, 0xa3, 0xaf));
  p.drawRect(QRectF(r.left() + r.width() * 0.28, r.top(), r.width() * 0.44, r.height() * 0.3));
  p.setBrush(QColor(0x33, 0x3a, 0x45));
  p.drawRect(QRectF(r.left() + r.width() * 0.52, r.top() + 1.5, r.width() * 0.12, r.height() * 0.22));
  p.setBrush(QColor(0xdd, 0xe3, 0xea));
  p.drawRect(QRectF(r.left() + 3, r.top() + r.height() * 0.5, r.width() - 6, r.height() * 0.42));
  textLines(p, r.left() + 5, r.right() - 5, r.top() + r.height() * 0.62, 2, 3);
}

void arrow(QPainter& p, QPointF from, QPointF to, QColor c = Qt::white) {
  p.setPen(line(c, 2));
  p.drawLine(from, to);
  // The head's point lies 2 px past `to`, and its back corners sit 4 px behind `to` and 3.5 px to
  // either side. For (14,22)→(23,22) the corners are (25,22), (19,25.5) and (19,18.5).
  const QPointF d = to - from;
  const double len = std::hypot(d.x(), d.y());
  // A zero-length arrow keeps its stroke but gets no head, because it has no direction to divide
  // by.
  if (len <= 0) return;
  const QPointF unit = d / len;
  const QPointF normal(-unit.y(), unit.x());
  QPainterPath head;
  head.moveTo(to + unit * 2);
  head.lineTo(to - unit * 4 + normal * 3.5);
  head.lineTo(to - unit * 4 - normal * 3.5);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(head);
}

// ---- The main window's bar

void report2(QPainter& p) {
  tile(p, kIconSize, reports());
  sheet(p, QRectF(7, 4, 14, 19));
  p.setPen(Qt::NoPen);
  const QColor bars[] = {moving(), reports(), upkeep()};
  const double h[] = {5, 9, 7};
  // The bars stand on y = 20, 3.5 px apart, with heights 5, 9 and 7, so their tops reach y 15, 11
  // and 13.
  for (int i = 0; i < 3; ++i) {
    p.setBrush(bars[i]);
    p.drawRect(QRectF(9.5 + i * 3.5, 20 - h[i], 2.5, h[i]));
  }
  textLines(p, 9, 15, 7.5, 1, 0);
}

void closeCalc(QPainter& p) {
  tile(p, kIconSize, period());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(5, 7, 18, 16), 2, 2);
  // A red band runs across the top of the white body. Two dark rings, at x 9 and x 19, cross the
  // band's upper edge.
  p.setBrush(danger());
  p.drawRect(QRectF(5, 7, 18, 4));
  p.setPen(line(QColor(0x33, 0x3a, 0x45), 1.5));
  p.drawLine(QPointF(9, 5), QPointF(9, 9));
  p.drawLine(QPointF(19, 5), QPointF(19, 9));
  p.setPen(period());
  p.setFont(face("Garuda", 12, true));
  // The character is centred in the 18 × 12 box under the band, drawn in the tile's own colour.
  p.drawText(QRectF(5, 11, 18, 12), Qt::AlignCenter, QString(QChar(0x03A3)));
}

void modem(QPainter& p) {
  tile(p, kIconSize, transfer());
  // A handset.
  QPainterPath handset;
  // The outline is mirror-symmetric about x = 14, with a notch between x 10 and 18 at its base.
  handset.moveTo(6, 17);
  handset.cubicTo(6, 10, 12, 9, 14, 9);
  handset.cubicTo(16, 9, 22, 10, 22, 17);
  handset.lineTo(18, 17);
  handset.lineTo(17, 14);
  handset.lineTo(11, 14);
  handset.lineTo(10, 17);
  handset.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(handset);
  p.drawRoundedRect(QRectF(8, 17, 12, 6), 1.5, 1.5);
  // The line's signal.
  p.setPen(line(Qt::white, 1.4));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree. 90 * 16 is a quarter circle starting at 3
  // o'clock, and the outer arc spans 5° to 85°.
  p.drawArc(QRectF(16, 2, 8, 8), 0, 90 * 16);
  p.drawArc(QRectF(14, 0, 12, 12), 5 * 16, 80 * 16);
}

void comms(QPainter& p) {
  tile(p, kIconSize, transfer());
  p.setPen(line(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  // The cable is stroked first, so the plugs drawn after it cover both of its ends.
  QPainterPath cable;
  cable.moveTo(9, 10);
  cable.cubicTo(9, 18, 19, 10, 19, 18);
  p.drawPath(cable);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(5, 4, 8, 7), 1.5, 1.5);
  p.drawRoundedRect(QRectF(15, 17, 8, 7), 1.5, 1.5);
  p.setBrush(transfer().darker(130));
  for (int i = 0; i < 3; ++i) {
    p.drawRect(QRectF(6.5 + i * 2, 5.5, 1, 2));
    p.drawRect(QRectF(16.5 + i * 2, 21, 1, 2));
  }
}

void diskette(QPainter& p) {
  tile(p, kIconSize, transfer());
  floppy(p, QRectF(4, 4, 15, 15));
  arrow(p, QPointF(14, 22), QPointF(23, 22));
  arrow(p, QPointF(23, 17), QPointF(23, 9));
}

void prjadd(QPainter& p) {
  tile(p, kIconSize, upkeep());
  // Tables as a stack of disks.
  p.setPen(QPen(QColor(0, 0, 0, 70), 1));
  p.setBrush(Qt::white);
  // The disks are drawn from the bottom up, so each upper disk's side covers the top ellipse of
  // the one below. Only the top disk shows its full face.
  for (int i = 2; i >= 0; --i) {
    p.drawRect(QRectF(5, 8 + i * 5, 13, 5));
    p.drawEllipse(QRectF(5, 6 + i * 5, 13, 4));
  }
  // A wrench across them.
  p.save();
  p.translate(18, 15);
  p.rotate(-45);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x37, 0x41, 0x51));
  p.drawRoundedRect(QRectF(-2, -1, 14, 3.5), 1.5, 1.5);
  p.drawEllipse(QPointF(-3, 0.75), 4.5, 4.5);
  p.setBrush(upkeep());
  p.drawRect(QRectF(-8, -0.5, 5, 2.5));
  p.restore();
}

void folder(QPainter& p) {
  tile(p, kIconSize, upkeep());
  p.setPen(QPen(QColor(0, 0, 0, 80), 1));
  p.setBrush(QColor(0xff, 0xe0, 0x8a));
  QPainterPath f;
  f.moveTo(4, 8);
  f.lineTo(10, 8);
  f.lineTo(12, 10);
  f.lineTo(22, 10);
  f.lineTo(22, 22);
  f.lineTo(4, 22);
  f.closeSubpath();
  p.drawPath(f);
  // A gear for the settings.
  p.save();
  p.translate(18, 18);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x37, 0x41, 0x51));
  // Each tooth is the same rectangle drawn after a further 45° turn, and eight turns make 360°.
  // The hub, of radius 4.8, then covers the teeth's inner ends at 3.5.
  for (int i = 0; i < 8; ++i) {
    p.drawRect(QRectF(-1.2, -6.5, 2.4, 3));
    p.rotate(45);
  }
  p.drawEllipse(QPointF(0, 0), 4.8, 4.8);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), 1.8, 1.8);
  p.restore();
}

void calc(QPainter& p) {
  tile(p, kIconSize, tools());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(7, 3, 14, 22), 2, 2);
  p.setBrush(QColor(0x9f, 0xd8, 0xa6));
  p.drawRect(QRectF(9, 5, 10, 5));
  p.setBrush(QColor(0x4b, 0x55, 0x63));
  for (int row = 0; row < 3; ++row) {
    // Keys sit 3.6 px apart across and 4 px apart down. The orange key at (16.2, 20) is therefore
    // drawn over the grid's bottom-right key.
    for (int col = 0; col < 3; ++col) p.drawRect(QRectF(9 + col * 3.6, 12 + row * 4, 2.6, 2.8));
  }
  p.setBrush(upkeep());
  p.drawRect(QRectF(16.2, 20, 2.6, 2.8));
}

void printer(QPainter& p) {
  tile(p, kIconSize, tools());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The paper is drawn before the body, so the body hides its lower part.
  p.drawRect(QRectF(9, 4, 10, 7));
  p.setBrush(QColor(0xdd, 0xe3, 0xea));
  p.drawRoundedRect(QRectF(4, 10, 20, 10), 2, 2);
  p.setBrush(QColor(0x37, 0x41, 0x51));
  p.drawRect(QRectF(7, 17, 14, 2));
  p.setBrush(moving().lighter(130));
  p.drawEllipse(QPointF(20.5, 13), 1.2, 1.2);
  p.setBrush(Qt::white);
  // The output sheet is drawn after the dark slot and covers its lower half: the slot spans y 17
  // to 19, and the sheet starts at 18.
  p.drawRect(QRectF(8, 18, 12, 7));
  textLines(p, 10, 18, 21, 2, 2.2);
}

void notepad(QPainter& p) {
  tile(p, kIconSize, tools());
  p.setPen(QPen(QColor(0, 0, 0, 80), 1));
  p.setBrush(QColor(0xff, 0xf6, 0xb0));
  p.drawRect(QRectF(6, 6, 16, 18));
  textLines(p, 8, 20, 11, 5, 2.8);
  p.setPen(line(QColor(0x37, 0x41, 0x51), 1.4));
  // Four rings, at x 9 to 18.9, run from y 4 to 8, crossing the pad's top edge at 6.
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(9 + i * 3.3, 4), QPointF(9 + i * 3.3, 8));
}

void door(QPainter& p) {
  tile(p, kIconSize, danger());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x5a, 0x2a, 0x12));
  p.drawRect(QRectF(5, 4, 12, 20));
  // The door swung open, and the way out.
  QPainterPath leaf;
  // The open leaf's right edge runs down to y 26, past the frame's bottom at 24.
  leaf.moveTo(5, 4);
  leaf.lineTo(12, 7);
  leaf.lineTo(12, 26);
  leaf.lineTo(5, 24);
  leaf.closeSubpath();
  p.setBrush(QColor(0xf3, 0xd9, 0xa4));
  p.drawPath(leaf);
  p.setBrush(QColor(0x5a, 0x2a, 0x12));
  p.drawEllipse(QPointF(10.5, 16), 1, 1);
  arrow(p, QPointF(15, 14), QPointF(23, 14));
}

// ---- The transaction screens' bar

void prev(QPainter& p) {
  tile(p, kIconSize, reports());
  triangle(p, 8, 19, 14, 7);
}

void next(QPainter& p) {
  tile(p, kIconSize, reports());
  triangle(p, 20, 9, 14, 7);
}

void first(QPainter& p) {
  tile(p, kIconSize, reports());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // A bar at x 6-9 sits beside a left-pointing tip at 10. last mirrors this with a bar at 19-22
  // and a right-pointing tip at 18.
  p.drawRect(QRectF(6, 7, 3, 14));
  triangle(p, 10, 21, 14, 7);
}

void last(QPainter& p) {
  tile(p, kIconSize, reports());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(19, 7, 3, 14));
  triangle(p, 18, 7, 14, 7);
}

void process(QPainter& p) {
  tile(p, kIconSize, moving());
  truckOnScale(p, QRectF(0.5, 3, 27, 15), Qt::white, gold(), QColor(0x37, 0x41, 0x51));
  // In and out.
  arrow(p, QPointF(12, 23), QPointF(23, 23), gold());
  arrow(p, QPointF(16, 23), QPointF(5, 23), gold());
}

void fresh(QPainter& p) {
  tile(p, kIconSize, moving());
  sheet(p, QRectF(6, 4, 14, 19));
  textLines(p, 8, 15, 10, 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(gold());
  p.drawEllipse(QPointF(19, 19), 5.5, 5.5);
  p.setPen(line(ink(), 1.8));
  p.drawLine(QPointF(19, 16), QPointF(19, 22));
  p.drawLine(QPointF(16, 19), QPointF(22, 19));
}

void edit(QPainter& p) {
  tile(p, kIconSize, upkeep());
  sheet(p, QRectF(5, 4, 14, 19));
  textLines(p, 7, 14, 10, 3, 3);
  p.save();
  // The pencil is drawn upright in a frame turned 45° about (18,16). The body runs from -9 to 3,
  // the eraser from -11 to -9, and the tip from 3 to its point at 7.
  p.translate(18, 16);
  p.rotate(45);
  p.setPen(Qt::NoPen);
  p.setBrush(gold());
  p.drawRect(QRectF(-2, -9, 4, 12));
  p.setBrush(QColor(0xf4, 0xa4, 0xa4));
  p.drawRect(QRectF(-2, -11, 4, 2));
  QPainterPath tip;
  tip.moveTo(-2, 3);
  tip.lineTo(2, 3);
  tip.lineTo(0, 7);
  tip.closeSubpath();
  p.setBrush(QColor(0xf3, 0xd9, 0xa4));
  p.drawPath(tip);
  p.restore();
}

void remove(QPainter& p) {
  tile(p, kIconSize, danger());
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6, 7, 16, 2.5));
  p.drawRect(QRectF(11, 4.5, 6, 3));
  QPainterPath bin;
  bin.moveTo(7.5, 10);
  bin.lineTo(20.5, 10);
  bin.lineTo(19, 24);
  bin.lineTo(9, 24);
  bin.closeSubpath();
  p.drawPath(bin);
  // The three slats are drawn in the tile colour over the white bin.
  p.setPen(line(danger(), 1.3));
  for (double x : {11.5, 14.0, 16.5}) p.drawLine(QPointF(x, 13), QPointF(x, 21));
}

void search(QPainter& p) {
  tile(p, kIconSize, reports());
  p.setPen(line(Qt::white, 2.6));
  p.setBrush(QColor(0xcf, 0xe8, 0xf5));
  p.drawEllipse(QPointF(12, 12), 6, 6);
  p.setPen(line(Qt::white, 3.6));
  // The handle starts at 16.5, just outside the rim, because the lens edge on that diagonal lies
  // at 12 + 6/√2 ≈ 16.24.
  p.drawLine(QPointF(16.5, 16.5), QPointF(22, 22));
}

void save(QPainter& p) {
  tile(p, kIconSize, reports());
  floppy(p, QRectF(5, 5, 18, 18));
}

void cancel(QPainter& p) {
  tile(p, kIconSize, danger());
  p.setPen(line(Qt::white, 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(14, 14), 8.5, 8.5);
  p.setPen(line(Qt::white, 2.6));
  p.drawLine(QPointF(10.5, 10.5), QPointF(17.5, 17.5));
  p.drawLine(QPointF(17.5, 10.5), QPointF(10.5, 17.5));
}

using Draw = void (*)(QPainter&);

const std::vector<std::pair<std::string, Draw>>& drawings() {
  // There are 22 name–drawing pairs, 11 for each bar, and their order is the order of iconFiles().
  // The names keep the letter case the screens use, while icon() matches them without regard to
  // case.
  static const std::vector<std::pair<std::string, Draw>> all{
      {"Report2.bmp", report2}, {"Close.bmp", closeCalc}, {"Modem.bmp", modem},
      {"Comms.bmp", comms},     {"Diskette.bmp", diskette}, {"Prjadd.bmp", prjadd},
      {"Folder.bmp", folder},   {"Calc.bmp", calc},       {"report.bmp", printer},
      {"newfile.bmp", notepad}, {"door.bmp", door},
      {"prev.bmp", prev},       {"next.bmp", next},       {"top.bmp", first},
      {"bottom.bmp", last},     {"Process.bmp", process}, {"new.bmp", fresh},
      {"config.bmp", edit},     {"del.bmp", remove},      {"inspsma.bmp", search},
      {"save.bmp", save},       {"cancel.bmp", cancel},
  };
  return all;
}

}  // namespace

const std::vector<std::string>& iconFiles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, draw] : drawings()) n.push_back(name);
    return n;
  }();
  return names;
}

QImage icon(std::string_view fileName) {
  for (const auto& [name, draw] : drawings()) {
    // "report.bmp" and "Report2.bmp" differ by more than case; no two names clash.
    if (!text::equalsIgnoreCase(name, fileName)) continue;
    // Each drawing begins with tile(), painted over this white canvas after smooth(painter). A
    // name that matches no entry falls through to the null image.
    QImage image = canvas(kIconSize, kIconSize, Qt::white);
    QPainter painter(&image);
    smooth(painter);
    draw(painter);
    return image;
  }
  return {};
}

}  // namespace vemba::artwork::art
