/*
 * Parses INI bytes into lines that each keep their own line end. Keys are found by scanning those
 * lines while tracking the current section, and a write edits or inserts only the lines it needs,
 * so text() gives back the original bytes plus the change. Lookups trim the section and key and
 * compare them without regard to ASCII case. load and the two private-profile functions read the
 * whole file afresh, and the write function compares the text before and after so it can skip
 * saving.
 */
#include "platform/IniFile.h"

#include <fstream>
#include <iterator>

#include "base/Cp874.h"
#include "platform/ReplaceFile.h"

namespace vemba::platform {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// The section named by a header line, or nothing when the line is not a header.
std::optional<std::string_view> sectionOf(std::string_view content) {
  // Only the first "]" closes the name, so "[a]b]" names "a", and "[]" names the empty section.
  const auto t = trimBlanks(content);
  if (t.empty() || t.front() != '[') return std::nullopt;
  const auto close = t.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return trimBlanks(t.substr(1, close - 1));
}

bool isComment(std::string_view content) {
  const auto t = trimBlanks(content);
  return !t.empty() && t.front() == ';';
}

bool isHeaderLike(std::string_view content) {
  const auto t = trimBlanks(content);
  return !t.empty() && t.front() == '[';
}

// The key of a line inside a section, and where its value starts; nothing for other lines.
struct KeyLine {
  std::string_view name;
  std::size_t equals;
};
std::optional<KeyLine> keyOf(std::string_view content) {
  // A line starting with "[" but lacking "]" neither opens a section nor holds a key, so the
  // section before it goes on.
  if (isComment(content) || isHeaderLike(content)) return std::nullopt;
  // The name ends at the first "=", so "a=b=c" is key "a" with value "b=c".
  const auto equals = content.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const auto name = trimBlanks(content.substr(0, equals));
  if (name.empty()) return std::nullopt;
  return KeyLine{name, equals};
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::string profileValue(std::string_view raw) {
  auto v = trimBlanks(raw);
  // Quotes come off only as a matching outer pair of at least two bytes: a lone quote, or a double
  // quote paired with a single one, stays as it is.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

std::int64_t profileInt(std::string_view value) {
  std::string_view s = trimBlanks(value);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  std::int64_t n = 0;
  for (char c : s) {
    // Reading stops at the first non-digit, so " 12ab" gives 12 and "-" gives 0.
    if (c < '0' || c > '9') break;
    if (n > (INT64_MAX - 9) / 10) break;  // stops short of overflowing
    n = n * 10 + (c - '0');
  }
  return negative ? -n : n;
}

IniFile IniFile::parse(std::string_view bytes) {
  IniFile doc;
  doc.m_exists = true;
  // A byte-order mark (an editor saving as UTF-8 puts one first) is kept aside and written
  // back, so that the first line reads as what it is.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    doc.m_byteOrderMark = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  // Each pass takes one line off the front; a final "\n" leaves no empty last line, so "a\nb\n"
  // gives two lines, each ending in "\n".
  while (!bytes.empty()) {
    const auto nl = bytes.find('\n');
    Line line;
    if (nl == std::string_view::npos) {
      // A last line may still end in a lone carriage return.
      const bool cr = bytes.back() == '\r';
      line.content = std::string(bytes.substr(0, cr ? bytes.size() - 1 : bytes.size()));
      line.end = cr ? "\r" : "";
      bytes = {};
    } else {
      // A "\r" belongs to the line end only right before "\n"; a stray one elsewhere stays in the
      // content.
      const bool crlf = nl > 0 && bytes[nl - 1] == '\r';
      line.content = std::string(bytes.substr(0, crlf ? nl - 1 : nl));
      line.end = crlf ? "\r\n" : "\n";
      bytes.remove_prefix(nl + 1);
    }
    doc.m_lines.push_back(std::move(line));
  }
  return doc;
}

Result<IniFile> IniFile::load(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    // A missing path, or one under something that is not a folder, gives a new empty document; any
    // other error from exists is IoError.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
      return Status::error(StatusCode::IoError,
                           "cannot read " + path.string() + ": " + ec.message());
    }
    return IniFile();
  }
  if (std::filesystem::is_directory(path, ec)) {
    return Status::error(StatusCode::IoError, "cannot read " + path.string() + ": a folder");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::error(StatusCode::IoError, "cannot open " + path.string());
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Status::error(StatusCode::IoError, "cannot read " + path.string());
  return parse(bytes);
}

std::optional<IniFile::Found> IniFile::find(std::string_view section, std::string_view key) const {
  section = trimBlanks(section);
  key = trimBlanks(key);
  bool inSection = false;
  // Every header line resets inSection, so a repeated section of the same name is searched again,
  // and the first matching key in file order wins.
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const std::string_view content = m_lines[i].content;
    if (const auto name = sectionOf(content)) {
      inSection = text::equalsIgnoreCase(*name, section);
      continue;
    }
    if (!inSection) continue;
    const auto k = keyOf(content);
    if (!k || !text::equalsIgnoreCase(k->name, key)) continue;
    // valueStart skips blanks but not quotes; for an empty value it points at the end of the line.
    const auto start = content.find_first_not_of(kBlanks, k->equals + 1);
    return Found{i, start == std::string_view::npos ? content.size() : start};
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  const auto found = find(section, key);
  if (!found) return std::nullopt;
  return profileValue(std::string_view(m_lines[found->line].content).substr(found->valueStart));
}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view fallback) const {
  // An absent key gives the fallback without trailing blanks, while a key that is present but
  // empty gives an empty string.
  if (auto v = value(section, key)) return *std::move(v);
  return text::trimRight(fallback);
}

std::int64_t IniFile::readInt(std::string_view section, std::string_view key,
                              std::int64_t fallback) const {
  const auto v = value(section, key);
  return v ? profileInt(*v) : fallback;
}

// Takes the end of the first line that has "\n" or "\r\n"; a file with no lines, or a single
// unterminated line, gets "\r\n".
std::string IniFile::lineEnd() const {
  for (const auto& line : m_lines) {
    if (line.end == "\n" || line.end == "\r\n") return line.end;
  }
  return "\r\n";
}

Status IniFile::write(std::string_view section, std::string_view key, std::string_view value) {
  const auto k = trimBlanks(key);
  const auto s = trimBlanks(section);
  // Line breaks are checked on the raw text, the other rules on the trimmed names; a key may not
  // start the way a comment or header line does, since it would not read back as a key.
  if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value) || k.empty() ||
      k.find('=') != std::string_view::npos || s.find(']') != std::string_view::npos ||
      k.front() == '[' || k.front() == ';') {
    return Status::error(StatusCode::Invalid, "cannot write key [" + std::string(section) + "] " +
                                                  std::string(key) + ": unfit name or value");
  }

  if (const auto found = find(s, k)) {
    Line& line = m_lines[found->line];
    // Both values are compared after trimming and unquoting, so writing 5 where the file holds a
    // quoted 5 leaves the line untouched.
    if (profileValue(std::string_view(line.content).substr(found->valueStart)) ==
        profileValue(value)) {
      return Status::ok();
    }
    // Only the text from valueStart on is replaced, which keeps the key and the blanks before the
    // value; the new value is stored raw, neither trimmed nor quoted.
    line.content = line.content.substr(0, found->valueStart) + std::string(value);
    return Status::ok();
  }

  const std::string end = lineEnd();
  const Line keyLine{std::string(k) + "=" + std::string(value), end};

  // After the last key of the section's first occurrence, or right after its header.
  std::optional<std::size_t> insertAfter;
  bool inSection = false;
  bool seenSection = false;
  // The loop stops at the next header after the first matching section, so a repeated section
  // never receives the key; insertAfter is the header itself while the section has no key yet.
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const std::string_view content = m_lines[i].content;
    if (const auto name = sectionOf(content)) {
      if (seenSection) break;
      inSection = text::equalsIgnoreCase(*name, s);
      if (inSection) {
        seenSection = true;
        insertAfter = i;
      }
      continue;
    }
    // Comments and blank lines after the last key are not insert points, so the new key goes
    // directly after the last key, ahead of them.
    if (inSection && keyOf(content)) insertAfter = i;
  }

  if (insertAfter) {
    Line& before = m_lines[*insertAfter];
    // The line before the insert may be the file's last, without "\n"; it takes the file's line
    // end so that the new line starts on a line of its own.
    if (before.end.empty() || before.end == "\r") before.end = end;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(*insertAfter) + 1, keyLine);
    return Status::ok();
  }

  // A new section at the end of the file, set off by a blank line.
  if (!m_lines.empty()) {
    if (m_lines.back().end.empty() || m_lines.back().end == "\r") m_lines.back().end = end;
    // A blank line is added only when the last line has text, so a file that already ends in a
    // blank line gets no second one.
    if (!trimBlanks(m_lines.back().content).empty()) m_lines.push_back(Line{"", end});
  }
  m_lines.push_back(Line{"[" + std::string(s) + "]", end});
  m_lines.push_back(keyLine);
  return Status::ok();
}

std::string IniFile::text() const {
  // The byte-order mark is written first, so parse followed by text returns the input bytes
  // unchanged.
  std::string out = m_byteOrderMark;
  for (const auto& line : m_lines) {
    out += line.content;
    out += line.end;
  }
  return out;
}

Status IniFile::save(const std::filesystem::path& path) const { return replaceFile(path, text()); }

std::string getPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback,
                                    const std::filesystem::path& path) {
  auto doc = IniFile::load(path);
  // Any load error, not only a missing file, gives the fallback without its trailing blanks.
  if (!doc) return text::trimRight(fallback);
  return doc->read(section, key, fallback);
}

Status writePrivateProfileString(std::string_view section, std::string_view key,
                                 std::string_view value, const std::filesystem::path& path) {
  auto doc = IniFile::load(path);
  if (!doc) return doc.status();
  const std::string before = doc->text();
  if (Status s = doc->write(section, key, value); !s) return s;
  // An existing file whose text did not change, for example after writing a value equal to the
  // stored one once trimmed and unquoted, is not rewritten; a missing file is always saved.
  if (doc->exists() && doc->text() == before) return Status::ok();
  return doc->save(path);
}

}  // namespace vemba::platform
