#pragma once
// Verifies every table of a yard: each table and index file against its own format and
// against the others (storage::verifyTable), each table's fields against the catalog, and the
// seal of every weighing record. A seal that fails is a finding about the data (a record
// changed outside the program), not a fault of the file.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/Status.h"
#include "platform/Clock.h"
#include "platform/PathResolver.h"

namespace vemba::app {
struct Settings;
}

namespace vemba::yard {

struct YardFinding {
  std::string table;  // the table's name
  std::string file;   // the file concerned (host path, UTF-8)
  std::string what;   // CP874
};

struct YardReport {
  std::vector<YardFinding> faults;   // damage or a structure the program cannot work with
  std::vector<YardFinding> notes;    // harmless (an index to be built at the next open …)
  std::vector<YardFinding> seals;    // weighing records whose seal does not verify
  std::vector<std::string> checked;  // the tables checked, in order
  bool ok() const { return faults.empty(); }
};

// Checks every table of the catalog in the folders the settings name; the tables are opened
// read-only over `clock`. `progress`, when given, hears the name of each table as its check
// starts.
YardReport checkYard(const app::Settings& settings, platform::PathResolver& paths,
                     const platform::Clock& clock,
                     const std::function<void(const std::string&)>& progress = {});

}  // namespace vemba::yard
