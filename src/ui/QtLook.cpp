#include "ui/QtLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <cmath>

#include "ui/QtText.h"

namespace vemba::ui {
namespace {

// The face itself when installed, else the fall-back; Thai faces after it so that any text
// finds its glyphs.
QStringList familiesFor(const print::FontStyle& style) {
  const QString face = toQString(print::installedFace(style.face));
  QStringList families;
  if (QFontDatabase::hasFamily(face)) families << face;
  for (const char* thai : {"Loma", "Garuda", "Norasi"}) {
    const QString f = QString::fromLatin1(thai);
    if (!families.contains(f)) families << f;
  }
  return families;
}

}  // namespace

QColor toQColor(Rgb color) { return QColor(redOf(color), greenOf(color), blueOf(color)); }

QFont toQFont(const print::FontStyle& style, QPaintDevice* device) {
  QFont font = QApplication::font();
  const QStringList families = familiesFor(style);
  font.setFamilies(families);
  font.setFamily(families.front());
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  if (style.height != 0) {
    int pixels = std::abs(style.height);
    if (style.height > 0) {
      // A positive height is the whole character cell: shrink the em until the cell fits.
      font.setPixelSize(pixels);
      const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
      if (m.height() > 0) pixels = std::max(1, static_cast<int>(std::lround(pixels * pixels / m.height())));
    }
    font.setPixelSize(pixels);
  }
  if (style.width > 0) {
    const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const double natural = m.averageCharWidth();
    if (natural > 0) {
      const int stretch = static_cast<int>(std::lround(style.width * 100.0 / natural));
      font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  return font;
}

}  // namespace vemba::ui
