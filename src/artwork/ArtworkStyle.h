#pragma once
// What the program's pictures share: the yard's colours (field green, grain gold, cream),
// the Thai faces they are lettered in, the bevelled face of a drawn button, the tile of a
// button-bar bitmap, and the truck on the weighbridge that is the program's emblem.
// Internal to the artwork.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <string_view>

namespace vemba::artwork::art {

// The yard's colours.
QColor fieldDark();    // the deep green of the backgrounds
QColor fieldMid();
QColor leaf();
QColor gold();
QColor goldDark();
QColor cream();
QColor ink();          // dark brown lettering on gold faces
QColor steel();

// A Thai text from a UTF-8 literal.
QString u(const char* utf8);

// One of the TLWG faces at a pixel size.
QFont face(const char* family, int pixels, bool bold = false);

// A picture of that size filled with `background`, ready to be painted with antialiasing.
QImage canvas(int width, int height, QColor background);
void smooth(QPainter& painter);

// Text with a one-pixel dark shadow under it.
void shadowedText(QPainter& painter, const QRectF& box, int flags, const QString& text, QColor color);

// A raised button face filling `box` exactly: gold gradient, light top-left edge, dark
// bottom-right edge, a thin dark border.
void buttonFace(QPainter& painter, const QRect& box);

// The tile of a 28 × 28 button bitmap in a group's colour (rounded, with a soft highlight).
void tile(QPainter& painter, int size, QColor base);

// A side view of the truck standing on the weighbridge, fitted into `box` (about 2:1).
void truckOnScale(QPainter& painter, const QRectF& box, QColor body, QColor cargo, QColor platform);

// The emblem: a gold disc with the truck on the scale.
void emblem(QPainter& painter, const QPointF& centre, double radius);

}  // namespace vemba::artwork::art
