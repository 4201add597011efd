/*
 * Gives each message kind its default box title; YesNo and NoYes share one, and a value outside
 * the enum gets an empty title.
 */
#include "base/Messages.h"

namespace vemba {

std::string_view defaultTitle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Info: return "Information";
    case MessageKind::Alert: return "Alert";
    case MessageKind::Stop: return "Stop";
    case MessageKind::YesNo:
    case MessageKind::NoYes: return "Select an option";
    case MessageKind::Run: return "Please, wait...";
  }
  return {};
}

}  // namespace vemba
