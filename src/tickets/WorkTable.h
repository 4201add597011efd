#pragma once
// The per-user work table of a print run: `P_` + the user's code in the work folder, made anew
// for each print with one field `Code` C 200, opened exclusively, and filled with the form,
// one line per record (so each line is read as its first 200 characters).

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/Status.h"
#include "platform/Clock.h"
#include "storage/File.h"
#include "storage/Table.h"

namespace vemba::tickets {

// `path` is the table file (…/P_ADMIN.DBF), dated by `clock`. A table that another station (or
// this one) holds open is waited for, up to `wait`. Busy when the wait ends first.
Result<std::unique_ptr<storage::Table>> openWorkTable(storage::FileSystem& fs,
                                                      const std::string& path,
                                                      const platform::Clock& clock,
                                                      std::chrono::milliseconds wait);

// Appends each line (cut to 200 characters) as one record.
Status loadLines(storage::Table& table, const std::vector<std::string>& lines);

// The lines held, first record first, right-trimmed.
Result<std::vector<std::string>> readLines(storage::Table& table);

// The lines of a form file (CP874 bytes): split at line ends (CR LF or LF), a DOS end-of-file
// mark (Ctrl-Z) ends the text.
std::vector<std::string> splitFormText(const std::string& bytes);

}  // namespace vemba::tickets
