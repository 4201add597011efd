#pragma once
// The document counters: table "consec" in the tables folder, one text field CODE of six
// digits and one record per numbered document kind, holding the next number to issue.

#include <string>
#include <string_view>

#include "base/Messages.h"
#include "base/Status.h"
#include "storage/File.h"
#include "storage/Table.h"

namespace vemba::storage {

// The next number of counter `counter` (its record number, 1-9) as six digits. Mode "R"
// reads it; "W" also advances the counter, under the exclusive open of the counter table
// (waiting up to `waitSeconds` for other stations), committed to disk before the table is
// closed; `options` name the clock that dates the table when it changes. The number after
// 999999 is 000000. When the table cannot be opened, or the counter cannot be read or
// advanced, shows "แฟ้มเลขใบชั่งไม่สามารถเปิดได้" and returns "000000".
std::string CONSEC(FileSystem& fs, Messages& messages, std::string_view cdrv1,
                   std::string_view mode, int counter, const TableOptions& options,
                   int waitSeconds = 10);

// Writes a new counter table in `folder` with `counters` records, each holding `first`, dated
// by `clock`.
Status createCounterTable(FileSystem& fs, std::string_view folder, const platform::Clock& clock,
                          int counters = 9, int first = 1);

}  // namespace vemba::storage
