/*
 * Maps the program's Windows-style paths, drive letters and COM port names onto this machine's
 * folders and devices. resolve and resolveHost both run resolveText. It picks a starting folder (a
 * drive's folder, the root, home or base), walks the path's components, and uses findEntry to swap
 * each name for an existing entry that differs only in case. Drive letters and COM ports both go
 * through device. It reads the [Device] section once per key, writes a missing default back into
 * the file, and keeps every answer in m_devices for later calls.
 */
#include "platform/PathResolver.h"

#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "base/Cp874.h"
#include "platform/IniFile.h"

namespace vemba::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDeviceSection = "Device";

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Splits on both "\" and "/" and drops empty parts, so "\WORK\\a.dbf" gives "WORK" and "a.dbf".
// Letting start reach path.size() keeps the last part when the path does not end in a separator.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto end = path.find_first_of("\\/", start);
    const auto part = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// The entry of `folder` named `name` without regard to case: the exact name when it exists,
// else the first case-insensitive match in name order; nothing when none matches.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& hostName,
                                  std::string_view rawName) {
  std::error_code ec;
  // The exact name is tried first so the common case needs no folder listing; symlink_status lets
  // a link count as existing even when what it points to does not.
  if (fs::exists(fs::symlink_status(folder / hostName, ec))) return folder / hostName;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // rawName is the component as the program wrote it, so an entry stored under those bytes
    // matches as well as one stored under the UTF-8 name.
    if (!text::equalsIgnoreCase(entry, hostName) && !text::equalsIgnoreCase(entry, rawName)) {
      continue;
    }
    // Keeping the smallest name makes the choice independent of the order in which the folder
    // lists its entries.
    if (!best || entry < *best) best = entry;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

}  // namespace

PathResolver::PathResolver(fs::path base, fs::path home, fs::path deviceFile)
    : m_base(std::move(base)), m_home(std::move(home)), m_deviceFile(std::move(deviceFile)) {
  if (m_home.empty()) m_home = m_base;
}

std::string PathResolver::join(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // Example: join(".\WORK", "a.dbf") gives ".\WORK\a.dbf", join("A:", "a.dbf") gives "A:a.dbf",
  // and an empty folder leaves the name as it is.
  if (!out.empty() && out.back() != '\\' && out.back() != '/' && out.back() != ':') out += '\\';
  out += name;
  return out;
}

std::string PathResolver::defaultDrive(char letter) {
  return std::string("~/vemba/") + upperLetter(letter);
}

std::string PathResolver::defaultSerial(int portNumber) {
  // Port numbers count from 1 and ttyS devices from 0, so COM2 gives /dev/ttyS1.
  return "/dev/ttyS" + std::to_string(portNumber - 1);
}

std::string PathResolver::device(const std::string& key, const std::string& fallback) {
  // Each key is read from the file at most once per resolver; later calls take the cached value
  // even if the file has changed since.
  if (const auto it = m_devices.find(key); it != m_devices.end()) return it->second;
  std::string value = fallback;
  if (!m_deviceFile.empty()) {
    value = getPrivateProfileString(kDeviceSection, key, fallback, m_deviceFile);
    // Like every other key the program reads: a default is written into the file. A file
    // that cannot be written leaves the default in force.
    if (value == fallback) {
      [[maybe_unused]] const Status written =
          writePrivateProfileString(kDeviceSection, key, fallback, m_deviceFile);
    }
  }
  m_devices.emplace(key, value);
  return value;
}

fs::path PathResolver::hostFolder(std::string_view value) const {
  // [Device] values are program texts, converted to UTF-8 before use as host paths; for example
  // "~/vemba/A" becomes home/vemba/A.
  const std::string host = text::toUtf8(value);
  if (host == "~") return m_home;
  if (host.rfind("~/", 0) == 0) return m_home / host.substr(2);
  const fs::path p(host);
  return p.is_absolute() ? p : m_base / p;
}

fs::path PathResolver::driveFolder(char letter) {
  const std::string key(1, upperLetter(letter));
  return hostFolder(device(key, defaultDrive(letter)));
}

std::string PathResolver::serialDevice(std::string_view portName) {
  // Drops any ":settings" part, so "COM2:9600,N,8,1" is looked up as "COM2". The number folds
  // leading zeros, so "COM02" uses the key COM2, while "COM0" and a bare "COM" fall through and
  // are returned as written.
  std::string_view name = portName.substr(0, portName.find(':'));
  name = text::trimView(name);
  if (name.size() > 3 && text::equalsIgnoreCase(name.substr(0, 3), "COM") &&
      name.find_first_not_of("0123456789", 3) == std::string_view::npos) {
    int number = 0;
    const auto digits = name.substr(3);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc() && end == digits.data() + digits.size() && number >= 1) {
      return text::toUtf8(device("COM" + std::to_string(number), defaultSerial(number)));
    }
  }
  return std::string(name);
}

fs::path PathResolver::resolve(std::string_view cp874Path) { return resolveText(cp874Path, true); }

fs::path PathResolver::resolveHost(std::string_view hostPath) {
  return resolveText(hostPath, false);
}

fs::path PathResolver::resolveText(std::string_view path, bool cp874) {
  fs::path current;
  std::string_view rest = path;
  // The checks run in this order. "A:..." takes the drive's folder and drops two characters. A
  // leading separator starts at "/". A leading "~" starts at home with only the "~" dropped, since
  // components skips the separator after it. Anything else starts at base.
  if (path.size() >= 2 && isLetter(path[0]) && path[1] == ':') {
    current = driveFolder(path[0]);
    rest = path.substr(2);
  } else if (!path.empty() && (path[0] == '\\' || path[0] == '/')) {
    current = "/";
  } else if (path == "~" || path.rfind("~/", 0) == 0 || path.rfind("~\\", 0) == 0) {
    current = m_home;
    rest = path.substr(1);
  } else {
    current = m_base;
  }

  // Once a name matches nothing, nothing below it can exist: the rest is taken as given.
  bool matching = true;
  for (const auto part : components(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      // ".." never climbs above the root. It restarts matching because the parent may again be an
      // existing folder; findEntry simply finds nothing in a folder that is not there.
      current = current.has_relative_path() ? current.parent_path() : current;
      matching = true;
      continue;
    }
    // In CP874 mode each name is converted for the disk, but findEntry still gets the raw bytes as
    // a second spelling to match.
    const std::string hostName = cp874 ? text::toUtf8(part) : std::string(part);
    if (matching) {
      if (auto entry = findEntry(current, hostName, part)) {
        current = *std::move(entry);
        continue;
      }
      matching = false;
    }
    current /= hostName;
  }
  return current;
}

}  // namespace vemba::platform
