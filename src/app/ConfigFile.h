#pragma once
// The configuration-file object start-up and the settings dialog read and write settings
// through, and the two single-key calls the other screens use.
//
// GET reads one key with a default and writes the default into the file when the value read
// is the default's own text, so that a first run fills the file with every key it reads and a
// missing key is created. The default's type decides how the text is taken: text as it is; a
// number through the private-profile integer read; a date from "dd/mm/yyyy" (a text that is
// not a date gives the empty date); a logical is true only for the text ".T.".
//
// Every write reads the file afresh and changes only its own key (see platform/IniFile.h), so
// keys written meanwhile by the single-key calls are never undone. Writes are kept in
// holdWrites()…releaseWrites() and go to disk in one replacement of the file, as start-up's
// hundred reads do.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "base/Date.h"
#include "base/Status.h"
#include "platform/IniFile.h"

namespace vemba::app {

// A setting's value: text, number, date or logical.
using ConfigValue = std::variant<std::string, std::int64_t, Date, bool>;

// The text a value is written as: numbers in decimal, dates as "dd/mm/yyyy", logicals as
// ".T." / ".F.".
std::string configText(const ConfigValue& value);

class ConfigFile {
 public:
  explicit ConfigFile(std::filesystem::path path);

  // ".ini" appended to a name that holds no "." anywhere ("VEMBA" → "VEMBA.ini").
  static std::string withIniExtension(std::string_view name);

  const std::filesystem::path& path() const { return m_path; }

  // The value of (section, key), typed and converted after `fallback`; the default is
  // written back when the text read is the default's text. A file that cannot be read gives
  // the default (and is then never written over).
  ConfigValue GET(std::string_view section, std::string_view key, const ConfigValue& fallback);
  // Without a default: the current value takes the default's place, for type, fall-back and
  // write-back.
  ConfigValue GET(std::string_view section, std::string_view key, std::nullopt_t,
                  const ConfigValue& current);
  // Writes the value as text (configText).
  Status SET(std::string_view section, std::string_view key, const ConfigValue& value);

  // From here on writes are collected; reads see them. Holds nest.
  void holdWrites();
  // Ends a hold; the outermost one writes what was collected in one replacement of the file
  // (nothing when nothing changed).
  Status releaseWrites();

  // Ok, or the first write to the file that failed (GET's write-backs included); the
  // program runs on with the values read.
  const Status& writeStatus() const { return m_writeStatus; }

 private:
  const platform::IniFile& document();
  Status write(std::string_view section, std::string_view key, std::string_view text);
  Status note(Status status);

  std::filesystem::path m_path;
  int m_holds = 0;
  platform::IniFile m_held;  // the document while writes are held, with them applied
  std::vector<std::tuple<std::string, std::string, std::string>> m_pending;
  platform::IniFile m_fresh;  // the document last read from disk
  Status m_writeStatus;
};

// The single-key calls: no default is written back.
// The value of (section, key) in `file`, or `fallback` when there is none.
std::string GETPVPROFSTRING(std::string_view section, std::string_view key,
                            std::string_view fallback, const std::filesystem::path& file);
// Writes one key of `file`.
Status WRITEPPROSTRING(std::string_view section, std::string_view key, std::string_view value,
                       const std::filesystem::path& file);

}  // namespace vemba::app
