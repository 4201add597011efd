#pragma once
// The keys of the configuration file that start-up reads: section, key, the setting that
// holds it and its default, in the order they are read. Start-up, the save routine and
// `vembactl settings` all work from this one list.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/Settings.h"

namespace vemba::app {

// The member a key is held in: text, a number converted from the text, or a date.
using SettingMember =
    std::variant<std::string Settings::*, double Settings::*, Date Settings::*>;

struct SettingKey {
  std::string_view section;
  std::string_view key;
  std::string_view name;  // the setting, e.g. "CHLINE"
  std::string fallback;   // the default text (CP874); the dates' default is today instead
  SettingMember member;
};

// Every key, in start-up's reading order.
const std::vector<SettingKey>& settingKeys();

// The entry of a key; nullptr when start-up does not read it.
const SettingKey* findSettingKey(std::string_view section, std::string_view key);

// The default text of a key ("dd/mm/yyyy" of `today` for the dates).
std::string defaultText(const SettingKey& key, Date today);

// A setting's value as the file holds it: texts as they are, numbers in their ordinary text
// form, dates as "dd/mm/yyyy".
std::string settingText(const Settings& settings, const SettingKey& key);

// Stores a text read from the file into the key's member, converting numbers and dates.
// False when a date setting holds a text that is no date (it then reads as the empty date).
bool assignSetting(Settings& settings, const SettingKey& key, std::string_view text);

}  // namespace vemba::app
