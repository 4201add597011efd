/*
 * Reads every setting at start-up and writes the editable ones back, applying the font-height
 * check both ways. readSettings reads each key of settingKeys inside one hold, so default
 * write-backs reach the disk in a single save. It then checks fonts, writes the whole file when
 * none exists, and clamps a few values. SAVEINI writes the keys of kSavedKeys inside one hold;
 * each of those keys also appears in settingKeys.
 */
#include "app/Settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <utility>

#include "app/NumberText.h"
#include "app/SettingKeys.h"

namespace vemba::app {
namespace {

// The keys the save routine writes, in the order it writes them.
constexpr std::pair<std::string_view, std::string_view> kSavedKeys[] = {
    {"Data", "Name"}, {"Data", "Address1"}, {"Data", "Address2"}, {"Data", "Address3"},
    {"Data", "Tax ID"}, {"Data", "Branch"},
    {"Font", "Font0"}, {"Font", "Width0"}, {"Font", "Height0"},
    {"Font", "Font1"}, {"Font", "Width1"}, {"Font", "Height1"},
    {"Font", "Font2"}, {"Font", "Width2"}, {"Font", "Height2"},
    {"Font", "Font3"}, {"Font", "Width3"}, {"Font", "Height3"},
    {"Font", "Font4"}, {"Font", "Width4"}, {"Font", "Height4"},
    {"Font", "Font5"}, {"Font", "Width5"}, {"Font", "Height5"},
    {"Font", "Font6"}, {"Font", "Width6"}, {"Font", "Height6"},
    {"Font", "Pen1"}, {"Font", "Pen2"}, {"Font", "Pen3"},
    {"Path", "Table"}, {"Path", "Exe"}, {"Path", "BackUp"}, {"Path", "Work"},
    {"Comm", "Port#1"}, {"Comm", "Port#2"}, {"Comm", "Port#3"}, {"Comm", "Port#4"},
    {"Comm", "Default"}, {"Comm", "Modem"}, {"Comm", "Connect"}, {"Comm", "I/O"},
    {"Comm", "Out#1"}, {"Comm", "Out#2"}, {"Comm", "Reset"}, {"Comm", "Mode"},
    {"Comm", "LPT"}, {"Comm", "Feed"},
    {"Misc", "Sound"}, {"Misc", "PageL"}, {"Misc", "Audit"}, {"Misc", "Printer"},
    {"Misc", "Factor"}, {"Misc", "Server"}, {"Misc", "User"}, {"Misc", "Decimal"},
    {"Calc", "Service"}, {"Calc", "Calc"}, {"Calc", "Level1"}, {"Calc", "Level2"},
    {"Calc", "Level3"}, {"Calc", "Level4"}, {"Calc", "Rate1"}, {"Calc", "Rate2"},
    {"Calc", "Rate3"}, {"Calc", "Rate4"}, {"Calc", "Rate5"}, {"Calc", "Price"},
    {"Calc", "Decimal"}, {"Calc", "Calc.Ser"},
    {"Date", "Lock"},
};

void raiseHeight(std::string& height, double least) {
  // A height whose size is below `least` becomes -least. With least 16, "-10" becomes "-16" and
  // "abc" becomes "-16", while "20" stays "20".
  if (std::fabs(textToNumber(height)) < least) height = numberToText(-least);
}

}  // namespace

void CHKFONT(Settings& s) {
  for (auto* height : {&s.CHEIGHT1, &s.CHEIGHT2, &s.CHEIGHT3}) raiseHeight(*height, 16);
  for (auto* height : {&s.CHEIGHT4, &s.CHEIGHT5, &s.CHEIGHT6}) raiseHeight(*height, 30);
}

Settings readSettings(ConfigFile& file, Date today) {
  Settings s;
  file.holdWrites();
  for (const auto& key : settingKeys()) {
    // The default is always passed as text, so GET returns the string alternative and the std::get
    // below cannot throw.
    const auto value = file.GET(key.section, key.key, defaultText(key, today));
    const std::string& read = std::get<std::string>(value);
    // A bad date is listed in unreadValues and left as the empty Date.
    if (!assignSetting(s, key, read)) {
      s.unreadValues.push_back("[" + std::string(key.section) + "] " + std::string(key.key) +
                               "=" + read + ": not a date (dd/mm/yyyy), read as no date");
    }
  }
  // A failure is kept in file.writeStatus(); the values read stand either way.
  [[maybe_unused]] const Status written = file.releaseWrites();

  CHKFONT(s);
  std::error_code ec;
  // exists() with an error code reads an error as a missing file. In that case SAVEINI writes the
  // saved keys from the values just read.
  if (!std::filesystem::exists(file.path(), ec)) {
    [[maybe_unused]] const Status saved = SAVEINI(s, file);
  }
  // Text that is not a number reads as 0 here, so it also becomes "2".
  if (textToNumber(s.CSTABLE) < 2) s.CSTABLE = "2";
  // The size is clamped to 1 through 2: -3 gives 2 and 0.5 gives 1.
  s.NFONTRATIO = std::clamp(std::fabs(s.NFONTRATIO), 1.0, 2.0);
  s.CPRNFAC = std::max(s.CPRNFAC, 1.0);
  return s;
}

Status SAVEINI(Settings& s, ConfigFile& file) {
  // This changes `s` itself, so the raised heights are both written and kept in memory.
  CHKFONT(s);
  file.holdWrites();
  Status first;
  // Only the listed keys are written: [Format], Ratio, Stable and [Date] Active, among others, are
  // left out. Active is written by saveActiveDate.
  for (const auto& [section, name] : kSavedKeys) {
    // Every pair in kSavedKeys has an entry in settingKeys, so `key` is not null here.
    const SettingKey* key = findSettingKey(section, name);
    Status written = file.SET(section, name, settingText(s, *key));
    // The loop continues after a failure and keeps only the first one.
    if (!written && first.isOk()) first = std::move(written);
  }
  Status released = file.releaseWrites();
  // A failed SET takes precedence over the release's status.
  return first.isOk() ? released : first;
}

Status saveActiveDate(Settings& s, ConfigFile& file, Date active) {
  s.CLASTAC = active;
  // Passing a Date writes it as dd/mm/yyyy. The write goes to disk at once unless a hold is open.
  return file.SET("Date", "Active", active);
}

}  // namespace vemba::app
