#pragma once
// The one crossing between the program's CP874 texts and Qt's Unicode strings. Every CP874
// character is one UTF-16 unit, so positions and widths agree on both sides.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "print/qt/PagePainter.h"

namespace vemba::ui {

using print::toQString;  // print/qt/PagePainter.h: the printing below shares the crossing

// Nothing when the text holds a character CP874 cannot hold.
std::optional<std::string> fromQString(const QString& text);

// Whether CP874 holds the character (a typed character that it cannot hold is refused).
bool isCp874(QChar c);

// A caption with "&" marking its accelerator, as Qt shows it (Qt uses the same mark).
inline QString toCaption(std::string_view cp874) { return toQString(cp874); }

// The caption without its accelerator mark ("&Quit" → "Quit", "&&" → "&").
QString withoutAccelerator(const QString& caption);

}  // namespace vemba::ui
