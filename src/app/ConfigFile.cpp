/*
 * Keeps settings in one INI file and converts each value to and from text, choosing the conversion
 * by the default's type. GET reads through document(): while a hold is open that is the held copy,
 * and otherwise a fresh load from disk. GET writes the default back whenever the text read equals
 * it. Outside a hold a write goes straight to the file as a single key. Inside a hold a write
 * changes the held copy and joins m_pending, and the outermost releaseWrites replays that queue
 * onto a fresh load and saves the file once. note keeps the first failure for writeStatus.
 */
#include "app/ConfigFile.h"

#include <type_traits>
#include <utility>

#include "base/Cp874.h"

namespace vemba::app {

// The bool alternative is the final else branch. For example, the int64 4500 becomes "4500" and
// true becomes ".T.".
std::string configText(const ConfigValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, Date>) {
          return v.toDmy();
        } else {
          return v ? ".T." : ".F.";
        }
      },
      value);
}

ConfigFile::ConfigFile(std::filesystem::path path) : m_path(std::move(path)) {}

std::string ConfigFile::withIniExtension(std::string_view name) {
  std::string result(name);
  // A dot anywhere counts, even in a folder part, so ".\\VEMBA" gets no ".ini".
  if (result.find('.') == std::string::npos) result += ".ini";
  return result;
}

const platform::IniFile& ConfigFile::document() {
  // While writes are held, reads see writes that have not yet reached the disk.
  if (m_holds > 0) return m_held;
  auto loaded = platform::IniFile::load(m_path);
  // A failed load leaves an empty document, so every read returns its fallback text.
  m_fresh = loaded ? *std::move(loaded) : platform::IniFile();
  return m_fresh;
}

ConfigValue ConfigFile::GET(std::string_view section, std::string_view key,
                            const ConfigValue& fallback) {
  // The fallback is trimmed on the right once, and the trimmed text is used both for the
  // comparison and for the write-back.
  const std::string fallbackText = text::trimRight(configText(fallback));
  const std::string read = document().read(section, key, fallbackText);
  // This also matches a key that already holds exactly the default text; that key is rewritten
  // with the same text.
  if (read == fallbackText) {
    // The status is dropped here, but note() has already kept the first failure.
    [[maybe_unused]] const Status written = write(section, key, fallbackText);
  }
  return std::visit(
      [&read](const auto& v) -> ConfigValue {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return read;
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return platform::profileInt(read);
        } else if constexpr (std::is_same_v<T, Date>) {
          return Date::parseDmy(read).value_or(Date());
        } else {
          // Only the exact text ".T." is true; ".t." or "T" read as false.
          return read == ".T.";
        }
      },
      fallback);
}

ConfigValue ConfigFile::GET(std::string_view section, std::string_view key, std::nullopt_t,
                            const ConfigValue& current) {
  // The current value gives both the type and the text that is written back.
  return GET(section, key, current);
}

Status ConfigFile::SET(std::string_view section, std::string_view key, const ConfigValue& value) {
  return write(section, key, configText(value));
}

void ConfigFile::holdWrites() {
  // Only the outermost hold loads the file; nested holds just count.
  if (m_holds++ > 0) return;
  auto loaded = platform::IniFile::load(m_path);
  m_held = loaded ? *std::move(loaded) : platform::IniFile();
}

Status ConfigFile::releaseWrites() {
  // A release without a matching hold returns ok, and an inner release only decrements the count.
  if (m_holds == 0 || --m_holds > 0) return Status::ok();
  // The queue is taken and cleared before the replay, so nothing stays pending whatever the
  // outcome.
  auto pending = std::exchange(m_pending, {});
  // Dropping the held copy sends reads back to the disk.
  m_held = platform::IniFile();
  if (pending.empty()) return Status::ok();
  // Read afresh: the held copy may be older than the file.
  auto doc = platform::IniFile::load(m_path);
  if (!doc) return note(doc.status());
  const std::string before = doc->text();
  // The queue replays in order, so a later write to the same key wins.
  for (const auto& [section, key, value] : pending) {
    if (Status s = doc->write(section, key, value); !s) return note(s);
  }
  // The save is skipped only when the file exists and its text is unchanged; a file that does not
  // exist yet is always saved.
  if (doc->exists() && doc->text() == before) return Status::ok();
  return note(doc->save(m_path));
}

Status ConfigFile::write(std::string_view section, std::string_view key, std::string_view text) {
  if (m_holds == 0) return note(platform::writePrivateProfileString(section, key, text, m_path));
  if (Status s = m_held.write(section, key, text); !s) return note(s);
  m_pending.emplace_back(section, key, text);
  return Status::ok();
}

Status ConfigFile::note(Status status) {
  // Only the first failure is kept. The status is returned unchanged so callers can return
  // note(...) directly.
  if (!status && m_writeStatus.isOk()) m_writeStatus = status;
  return status;
}

std::string GETPVPROFSTRING(std::string_view section, std::string_view key,
                            std::string_view fallback, const std::filesystem::path& file) {
  // Unlike GET, this wrapper writes nothing back.
  return platform::getPrivateProfileString(section, key, fallback, file);
}

Status WRITEPPROSTRING(std::string_view section, std::string_view key, std::string_view value,
                       const std::filesystem::path& file) {
  return platform::writePrivateProfileString(section, key, value, file);
}

}  // namespace vemba::app
