/*
 * Converts between QString and the program's single-byte text one UTF-16 unit at a time. Each unit
 * becomes one byte, or the whole conversion fails, and surrogates always fail. It also strips
 * accelerator ampersands.
 */
#include "ui/QtText.h"

#include "base/Cp874.h"

namespace vemba::ui {

std::optional<std::string> fromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    if (c.isSurrogate()) return std::nullopt;
    const auto b = text::encodeChar(c.unicode());
    if (!b) return std::nullopt;
    out += static_cast<char>(*b);
  }
  return out;
}

bool isCp874(QChar c) { return !c.isSurrogate() && text::encodeChar(c.unicode()).has_value(); }

QString withoutAccelerator(const QString& caption) {
  QString out;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // An ampersand makes the loop take the next character as it is, so "&&" keeps one ampersand
    // and "&Quit" gives "Quit"; a trailing ampersand stays.
    if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
    out.append(caption[i]);
  }
  return out;
}

}  // namespace vemba::ui
