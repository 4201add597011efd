// The large pictures: the main window's picture, the sign-in welcome and the goodbye.

#include "artwork/ArtworkScenes.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "artwork/ArtworkStyle.h"
#include "artwork/PictureLayout.h"
#include "base/Cp874.h"

namespace vemba::artwork::art {
namespace {

// Captions in PictureButton are held as CP874 bytes, so they pass through UTF-8 before Qt can read
// them; literals written in this file go through u() instead.
QString fromCp874(const std::string& text) { return QString::fromStdString(text::toUtf8(text)); }

// The background of the large pictures: deep field green, a little lighter at the top.
void fieldBackground(QPainter& painter, const QRect& box) {
  // The gradient runs from the box's top edge to its bottom edge, so fieldMid sits at the top and
  // fieldDark at the bottom whatever the box's height.
  QLinearGradient g(box.topLeft(), box.bottomLeft());
  g.setColorAt(0, fieldMid());
  g.setColorAt(1, fieldDark());
  painter.fillRect(box, g);
}

// The number disc at the left end of a workflow button: green for the weighings, blue for
// money, orange for stock.
QColor kindColour(int kind) {
  // kind is the button's 1-based position: 1 to 6 give green, 7 and 8 blue, 9 or higher orange;
  // kind 8 fails the first test (8 > 6) and passes the second.
  if (kind <= 6) return QColor(0x1d, 0x7a, 0x3f);
  if (kind <= 8) return QColor(0x1e, 0x5a, 0xa8);
  return QColor(0xc8, 0x66, 0x12);
}

// Button edges are inclusive, hence the +1: the first workflow area, 20..180 by 104..124, becomes
// a QRect 161 wide and 21 high.
QRect areaBox(const PictureButton& area) {
  return QRect(area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1);
}

// One of the nine workflow buttons, exactly over its click area.
void workflowButton(QPainter& painter, const PictureButton& area, int kind) {
  const QRect box = areaBox(area);
  buttonFace(painter, box);
  // save and restore keep this button's hints, fonts and pens from leaking into the caller's
  // painter.
  painter.save();
  smooth(painter);
  // The disc is a square of the box height less 6, set 3 below the top, so it is centred
  // vertically; a 21-high box gives a 15-pixel disc with 3 pixels above and below.
  const QRectF disc(box.left() + 4, box.top() + 3, box.height() - 6, box.height() - 6);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kindColour(kind));
  painter.drawEllipse(disc);
  painter.setFont(face("Loma", 11, true));
  painter.setPen(Qt::white);
  painter.drawText(disc, Qt::AlignCenter, QString::number(kind));
  painter.setFont(face("Loma", 14, true));
  painter.setPen(ink());
  // The caption starts 6 pixels right of the disc and stops 2 short of the box's right edge.
  painter.drawText(QRectF(disc.right() + 6, box.top(), box.right() - disc.right() - 8, box.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, fromCp874(area.caption));
  painter.restore();
}

// The report button: a sheet of a report above its caption.
void reportButton(QPainter& painter, const PictureButton& area) {
  // The report area reaches row 400 while the picture's last row is 399, so clipping keeps the
  // bottom bevel visible: 252..344 by 340..400 becomes a 93 × 60 box.
  QRect box = areaBox(area).intersected(QRect(0, 0, kPictureWidth, kPictureHeight));
  buttonFace(painter, box);
  painter.save();
  smooth(painter);
  // A 26 × 30 sheet centred across the box, 6 below its top; in the clipped report box it spans
  // rows 346 to 376.
  const QRectF sheet(box.center().x() - 13, box.top() + 6, 26, 30);
  QPainterPath paper;
  // The outline cuts the top-right corner with a 7-pixel diagonal, like a folded sheet.
  paper.moveTo(sheet.topLeft());
  paper.lineTo(sheet.right() - 7, sheet.top());
  paper.lineTo(sheet.right(), sheet.top() + 7);
  paper.lineTo(sheet.bottomRight());
  paper.lineTo(sheet.bottomLeft());
  paper.closeSubpath();
  painter.setPen(QPen(ink(), 1));
  painter.setBrush(Qt::white);
  painter.drawPath(paper);
  painter.setPen(Qt::NoPen);
  const QColor bars[] = {QColor(0x1d, 0x7a, 0x3f), QColor(0x1e, 0x5a, 0xa8), QColor(0xc8, 0x66, 0x12)};
  const double heights[] = {9, 15, 12};
  for (int i = 0; i < 3; ++i) {
    painter.setBrush(bars[i]);
    painter.drawRect(QRectF(sheet.left() + 5 + i * 6, sheet.bottom() - 4 - heights[i], 4, heights[i]));
  }
  painter.setBrush(QColor(0x9a, 0x9a, 0x9a));
  painter.drawRect(QRectF(sheet.left() + 4, sheet.top() + 5, 12, 1.5));
  painter.setFont(face("Loma", 15, true));
  painter.setPen(ink());
  // The caption fills what lies under the sheet, from 377 to 2 short of the box bottom: 21 rows
  // for the report box.
  painter.drawText(QRectF(box.left(), sheet.bottom() + 1, box.width(), box.bottom() - sheet.bottom() - 2),
                   Qt::AlignCenter, fromCp874(area.caption));
  painter.restore();
}

// The weighbridge scene: sky, fields, the truck on the scale and the indicator showing its
// weight.
void scene(QPainter& painter, const QRect& frame) {
  // This save carries the clip, so everything up to the truck stays inside the rounded frame;
  // restoring before the border lets the 2-pixel outline lie on the frame's edge unclipped.
  painter.save();
  smooth(painter);
  QPainterPath clip;
  clip.addRoundedRect(frame, 8, 8);
  painter.setClipPath(clip);
  QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
  sky.setColorAt(0, QColor(0x8e, 0xc9, 0xec));
  sky.setColorAt(0.7, QColor(0xe4, 0xf3, 0xfb));
  painter.fillRect(frame, sky);
  // The sun, far hills and the field rows.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xff, 0xd8, 0x5e));
  painter.drawEllipse(QPointF(frame.right() - 40, frame.top() + 30), 16, 16);
  QPainterPath hills;
  // The hill line crosses the frame in two curves, then the path drops to the bottom and closes,
  // filling everything below the line.
  hills.moveTo(frame.left(), frame.top() + 110);
  hills.cubicTo(frame.left() + 90, frame.top() + 80, frame.left() + 170, frame.top() + 118,
                frame.left() + 260, frame.top() + 96);
  hills.cubicTo(frame.left() + 320, frame.top() + 84, frame.right() - 20, frame.top() + 100,
                frame.right(), frame.top() + 104);
  hills.lineTo(frame.right(), frame.bottom());
  hills.lineTo(frame.left(), frame.bottom());
  hills.closeSubpath();
  painter.setBrush(QColor(0x7c, 0xb3, 0x42));
  painter.drawPath(hills);
  painter.setBrush(QColor(0x5a, 0x8f, 0x2e));
  painter.drawRect(QRectF(frame.left(), frame.top() + 128, frame.width(), frame.height() - 128));
  painter.setPen(QPen(QColor(0x4b, 0x7a, 0x25), 1.2));
  // Seven furrows 7 apart from 134 below the top, each falling 2 pixels left to right; any past
  // the frame's bottom are cut by the clip.
  for (int i = 0; i < 7; ++i) {
    const double y = frame.top() + 134 + i * 7;
    painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y + 2));
  }
  painter.setPen(Qt::NoPen);

  // The indicator on its post, showing the weight in green figures.
  const QRectF display(frame.left() + 10, frame.top() + 30, 74, 28);
  painter.setBrush(QColor(0x55, 0x5b, 0x66));
  painter.drawRect(QRectF(display.center().x() - 3, display.bottom(), 6, 84));
  painter.setBrush(QColor(0x2d, 0x33, 0x3d));
  painter.drawRoundedRect(display, 4, 4);
  painter.setBrush(QColor(0x06, 0x1a, 0x0c));
  painter.drawRoundedRect(display.adjusted(4, 4, -4, -4), 2, 2);
  painter.setFont(face("Tlwg Typo", 16, true));
  painter.setPen(QColor(0x5d, 0xff, 0x7a));
  painter.drawText(display.adjusted(4, 3, -6, -3), Qt::AlignRight | Qt::AlignVCenter,
                   QStringLiteral("24680"));

  // The 276 × 138 box is 2:1 like the truck's 200 × 100 grid, so it scales evenly by 1.38.
  truckOnScale(painter, QRectF(frame.left() + 100, frame.top() + 22, 276, 138), QColor(0x1f, 0x5f, 0xa6),
               gold(), steel());
  painter.restore();
  painter.save();
  smooth(painter);
  painter.setPen(QPen(gold(), 2));
  painter.setBrush(Qt::NoBrush);
  // Inset by 1 so the 2-pixel pen lies inside the frame.
  painter.drawRoundedRect(QRectF(frame).adjusted(1, 1, -1, -1), 8, 8);
  painter.restore();
}

}  // namespace

QImage mainPicture() {
  // The fill is overwritten at once by the gradient; there is no save here, so hints turned on
  // below stay on for the rest of the picture.
  QImage image = canvas(kPictureWidth, kPictureHeight, fieldDark());
  QPainter painter(&image);
  fieldBackground(painter, image.rect());

  // The heading band with the emblem, the program's name and what it serves.
  QLinearGradient band(0, 0, 0, 92);
  band.setColorAt(0, QColor(0x25, 0x7d, 0x48));
  band.setColorAt(1, QColor(0x14, 0x52, 0x2e));
  painter.fillRect(QRect(0, 0, kPictureWidth, 92), band);
  painter.fillRect(QRect(0, 92, kPictureWidth, 3), gold());
  // emblem turns on smoothing only inside its own save, so the band was painted unsmoothed.
  emblem(painter, QPointF(52, 46), 34);
  smooth(painter);
  painter.setFont(face("Garuda", 30, true));
  shadowedText(painter, QRectF(100, 6, 490, 46), Qt::AlignLeft | Qt::AlignVCenter,
               u("โปรแกรมชั่งรถบรรทุก"), cream());
  painter.setFont(face("Loma", 16, true));
  shadowedText(painter, QRectF(102, 52, 490, 30), Qt::AlignLeft | Qt::AlignVCenter,
               u("ระบบงานลานรับซื้อและฝากผลผลิตการเกษตร"), gold());

  // The panel behind the workflow buttons.
  painter.setPen(QPen(QColor(0xf2, 0xc1, 0x4e, 110), 1));
  painter.setBrush(QColor(255, 255, 255, 22));
  // The half-pixel offsets put the 1-pixel pen on pixel centres; the panel, 9.5..190.5 by
  // 98.5..388.5, surrounds the button column at 20..180 by 104..380.
  painter.drawRoundedRect(QRectF(9.5, 98.5, 181, 290), 6, 6);
  const auto& areas = pictureButtons();
  // Every area but the last is a workflow button numbered from 1; testing i + 1 < size avoids the
  // unsigned wrap of size() - 1. The last area is the report button, drawn next.
  for (std::size_t i = 0; i + 1 < areas.size(); ++i) workflowButton(painter, areas[i], static_cast<int>(i) + 1);
  reportButton(painter, areas.back());

  // A line of guidance; the update stamp is drawn beside it on screen.
  smooth(painter);
  painter.setFont(face("Loma", 14));
  shadowedText(painter, QRectF(206, 102, 214, 24), Qt::AlignLeft | Qt::AlignVCenter,
               u("คลิกเลือกงานที่ต้องการ"), cream());
  // The scene frame covers 204..589 by 156..327, below the guidance line and right of the panel.
  scene(painter, QRect(204, 156, 386, 172));

  painter.setFont(face("Garuda", 13, true));
  painter.setPen(QColor(0xf2, 0xc1, 0x4e, 170));
  painter.drawText(QRectF(440, 368, 150, 24), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("VEMBA"));
  return image;
}

QImage welcome() {
  // 400 × 120; the 4-row gold stripe fills rows 116 to 119, the bottom of the image.
  QImage image = canvas(400, 120, fieldDark());
  QPainter painter(&image);
  fieldBackground(painter, image.rect());
  painter.fillRect(QRect(0, 116, 400, 4), gold());
  emblem(painter, QPointF(60, 56), 42);
  smooth(painter);
  painter.setFont(face("Garuda", 28, true));
  shadowedText(painter, QRectF(118, 6, 276, 44), Qt::AlignLeft | Qt::AlignVCenter, u("ยินดีต้อนรับ"),
               gold());
  painter.setFont(face("Loma", 17, true));
  shadowedText(painter, QRectF(120, 48, 276, 28), Qt::AlignLeft | Qt::AlignVCenter,
               u("โปรแกรมชั่งรถบรรทุก"), cream());
  painter.setFont(face("Loma", 12));
  shadowedText(painter, QRectF(120, 80, 276, 24), Qt::AlignLeft | Qt::AlignVCenter,
               u("คลิกที่ภาพนี้เพื่ออ่านประกาศ"), QColor(0xd8, 0xec, 0xd0));
  return image;
}

QImage goodbye() {
  QImage image = canvas(320, 110, fieldDark());
  QPainter painter(&image);
  // Evening over the fields: gold low in the sky.
  QLinearGradient g(0, 0, 0, 110);
  g.setColorAt(0, fieldDark());
  g.setColorAt(0.75, fieldMid());
  g.setColorAt(1, QColor(0xb8, 0x86, 0x1c));
  painter.fillRect(image.rect(), g);
  emblem(painter, QPointF(54, 55), 38);
  smooth(painter);
  painter.setFont(face("Garuda", 28, true));
  shadowedText(painter, QRectF(106, 10, 208, 44), Qt::AlignLeft | Qt::AlignVCenter, u("ขอบคุณ"), gold());
  painter.setFont(face("Loma", 17, true));
  shadowedText(painter, QRectF(108, 56, 208, 30), Qt::AlignLeft | Qt::AlignVCenter,
               u("แล้วพบกันใหม่"), cream());
  return image;
}

}  // namespace vemba::artwork::art
