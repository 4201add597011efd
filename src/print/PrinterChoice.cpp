/*
 * Picks a printer name for a hint: an exact match with case ignored wins over a match that only
 * contains the hint, and the first match in list order is taken.
 */
#include "print/PrintJob.h"

namespace vemba::print {

std::optional<std::string> choosePrinter(const std::vector<std::string>& names,
                                         std::string_view hint) {
  if (hint.empty()) return std::nullopt;
  // Only ASCII A-Z are lowered, so CP874 Thai bytes compare as they are.
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  };
  const std::string wanted = lower(hint);
  for (const auto& name : names) {
    if (lower(name) == wanted) return name;
  }
  // Second pass only runs when no name equals the hint, so for "Ticket" an exact "ticket" beats an
  // earlier "Ticket 2".
  for (const auto& name : names) {
    if (lower(name).find(wanted) != std::string::npos) return name;
  }
  return std::nullopt;
}

}  // namespace vemba::print
