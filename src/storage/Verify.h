#pragma once
// Checks a table and its open indexes the way "vembactl check" reports them: the header
// against the file size, the field layout, every record's deletion flag, and for each index
// its page structure, its order, and that it holds exactly one entry per record (for which
// its condition holds) with the key that record gives.

#include <string>
#include <vector>

#include "base/Status.h"
#include "storage/Table.h"

namespace vemba::storage {

struct VerifyReport {
  struct Problem {
    std::string file;
    std::string what;
  };
  std::vector<Problem> problems;
  // Notes that are not damage: a header count that lags behind the file, or the torn
  // remains of an append cut short by a crash (a record cut short, whole records of zero
  // bytes at the end), neither of which is read as a record; the next append or close after
  // a change sets them right. A record with a damaged deletion flag is a problem.
  std::vector<Problem> notes;
  bool tableDamaged = false;
  std::vector<std::string> indexesToRebuild;  // paths of the indexes that need a rebuild

  bool ok() const { return problems.empty(); }
};

// Verifies `table` and every order open on it. Fails only when a file cannot be read; what
// is wrong with the files is in the report. Each kind of problem is listed at most
// `maxPerKind` times, then counted.
Result<VerifyReport> verifyTable(Table& table, std::size_t maxPerKind = 20);

}  // namespace vemba::storage
