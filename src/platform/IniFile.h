#pragma once
// Private-profile (INI) files: sections in square brackets, "key=value" lines. Section and key
// names are matched without regard to ASCII letter case. Text is CP874 bytes, never converted.
//
// A document is held as its lines, each with its own line end, so that writing one key leaves
// every other byte of the file as it was: comments, blank lines, unknown sections, the letter
// case and spacing the yard typed, LF or CRLF line ends, a last line without a line end.
//
// Reading (as the Windows private-profile calls do):
// - a line whose first non-blank character is ";" is a comment; a line that starts with "["
//   and holds "]" begins the section named between them (blanks around the name ignored);
// - in a section, a line with "=" is a key: the name is the text before the first "=", the
//   value the text after it; blanks (spaces, tabs) around both are ignored, and a value
//   enclosed in a matching pair of double or single quotes loses the quotes;
// - lines before the first section and lines without "=" belong to no key;
// - when a key appears more than once (in one section or in repeated sections of one name),
//   the first one in the file counts, for reading and for writing.
// Writing one key replaces the value of that line in place (the key's spelling and the blanks
// around "=" are kept), or adds "key=value" after the last key of the section's first
// occurrence, or appends a new section at the end of the file. New lines take the line end
// of the file's first line; CRLF in a file that has none yet.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

namespace vemba::platform {

class IniFile {
 public:
  // An empty document (a file that does not exist yet).
  IniFile() = default;
  // The document of these bytes. Never fails: lines that mean nothing are kept as they are.
  static IniFile parse(std::string_view bytes);
  // The document of a file. A missing file gives an empty document (exists() false); a file
  // that cannot be read gives IoError.
  static Result<IniFile> load(const std::filesystem::path& path);

  // Whether the document came from a file that existed.
  bool exists() const { return m_exists; }

  // The value of a key as a reader sees it (trimmed, quotes removed); nothing when the key is
  // absent.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // The value, or `fallback` with its trailing blanks removed when the key is absent.
  std::string read(std::string_view section, std::string_view key,
                   std::string_view fallback) const;
  // The value converted by profileInt; `fallback` when the key is absent.
  std::int64_t readInt(std::string_view section, std::string_view key,
                       std::int64_t fallback) const;

  // Sets a key. A write that a reader could not tell apart from the present value (the same
  // text once trimmed and unquoted) leaves the document untouched, so rewriting defaults
  // never disturbs the yard's own spacing. Returns Invalid, changing nothing, when a name or
  // the value holds a line break, a key is empty or holds "=", or a section holds "]".
  Status write(std::string_view section, std::string_view key, std::string_view value);

  // The document's bytes.
  std::string text() const;
  // Writes the document to `path` through a temporary file and a rename (see replaceFile).
  Status save(const std::filesystem::path& path) const;

 private:
  struct Line {
    std::string content;  // without its line end
    std::string end;      // "\r\n", "\n", or for a last line "\r" or "" (none)
  };
  struct Found {
    std::size_t line;
    std::size_t valueStart;  // offset in content just after "=" and the blanks after it
  };

  std::optional<Found> find(std::string_view section, std::string_view key) const;
  std::string lineEnd() const;

  std::vector<Line> m_lines;
  std::string m_byteOrderMark;  // the UTF-8 byte-order mark the file began with, if any
  bool m_exists = false;
};

// The value a reader sees in the raw text after "=": blanks trimmed, a matching pair of outer
// quotes removed.
std::string profileValue(std::string_view raw);
// A value read as an integer, as the private-profile integer read does: optional blanks and
// sign, then decimal digits up to the first other character; 0 when there is no digit.
std::int64_t profileInt(std::string_view value);

// The two private-profile calls on a file on disk; each reads the file afresh.
// The value of (section, key), or `fallback` without trailing blanks when the key, the
// section or the file is absent or the file cannot be read.
std::string getPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view fallback,
                                    const std::filesystem::path& path);
// Reads the file, sets the key, and writes the file back whole when it changed; a missing
// file is created (its folder must exist).
Status writePrivateProfileString(std::string_view section, std::string_view key,
                                 std::string_view value, const std::filesystem::path& path);

}  // namespace vemba::platform
