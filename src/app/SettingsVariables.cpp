/*
 * Walks settingKeys() and links each key's member by address under the key's name, then VARFILE,
 * which has no key.
 */
#include "app/SettingsVariables.h"

#include <variant>

#include "app/SettingKeys.h"

namespace vemba::app {

void publishSettings(Settings& s, expr::Variables& scope) {
  for (const auto& key : settingKeys()) {
    std::visit([&](auto member) { scope.link(key.name, &(s.*member)); }, key.member);
  }
  scope.link("VARFILE", &s.VARFILE);
}

}  // namespace vemba::app
