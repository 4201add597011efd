/*
 * Prepares and uses the per-user work table of a print run. openWorkTable recreates the one-field
 * table and opens it exclusively, retrying every 100 ms while either step reports Busy, until the
 * deadline. loadLines then fills it with form lines and commits, and readLines walks it from the
 * top back into strings. splitFormText turns the raw bytes of a form file into the lines that
 * loadLines takes.
 */
#include "tickets/WorkTable.h"

#include <thread>

#include "base/Cp874.h"
#include "tickets/FormLine.h"

namespace vemba::tickets {

Result<std::unique_ptr<storage::Table>> openWorkTable(storage::FileSystem& fs,
                                                      const std::string& path,
                                                      const platform::Clock& clock,
                                                      std::chrono::milliseconds wait) {
  using Steady = std::chrono::steady_clock;
  // The deadline runs on the steady clock rather than `clock`, which only dates the file, so
  // changes to the wall clock neither stretch nor cut the wait.
  const auto deadline = Steady::now() + wait;
  const std::vector<storage::FieldSpec> fields = {
      {"CODE", 'C', static_cast<std::uint16_t>(kFormLineWidth), 0}};
  for (;;) {
    // Made anew: replacing is refused (Busy) while the table is open anywhere, so a print
    // running at another station under the same user is never emptied under it.
    Status made = storage::Table::create(fs, path, fields, clock, true);
    if (made) {
      auto table = storage::Table::open(fs, path, {.clock = clock, .exclusive = true});
      // A Busy open is retried like a Busy create; success and every other error return at once.
      if (table || table.status().code() != StatusCode::Busy) return table;
      made = table.status();
    }
    // Errors other than Busy end the loop at once, and Busy retries only until the deadline, so a
    // wait of 0 still makes one attempt.
    if (made.code() != StatusCode::Busy || Steady::now() >= deadline) return made;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

Status loadLines(storage::Table& table, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    if (Status s = table.append(); !s) return s;
    // Each line gets its own record before its text goes into field 0, and a longer line keeps
    // only its first kFormLineWidth bytes. Any failure returns before commit.
    if (Status s = table.putText(0, std::string_view(line).substr(0, kFormLineWidth)); !s) return s;
  }
  return table.commit();
}

Result<std::vector<std::string>> readLines(storage::Table& table) {
  std::vector<std::string> lines;
  // The read starts at the top record and stops at eof; an error from any step returns no lines at
  // all.
  if (Status s = table.goTop(); !s) return s;
  for (; !table.eof();) {
    auto code = table.text(0);
    if (!code) return code.status();
    // Trailing spaces are dropped, whether they were written or are field padding.
    lines.push_back(text::trimRight(*code));
    if (Status s = table.skip(); !s) return s;
  }
  return lines;
}

std::vector<std::string> splitFormText(const std::string& bytes) {
  std::string_view all(bytes);
  // Everything from the first Ctrl-Z byte on is ignored, even text after it.
  if (const auto eof = all.find('\x1a'); eof != std::string_view::npos) all = all.substr(0, eof);
  std::vector<std::string> lines;
  while (!all.empty()) {
    const auto end = all.find('\n');
    std::string_view line = all.substr(0, end);
    // Only a CR just before the LF is removed: "A\r\nB" gives "A" and "B", while a CR inside a
    // line stays.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // A final LF leaves no empty last line: "A\nB\n" gives "A" and "B", while "A\n\nB" keeps the
    // empty middle line. Empty input gives no lines.
    if (end == std::string_view::npos) break;
    all.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace vemba::tickets
