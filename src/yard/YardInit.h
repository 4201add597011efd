#pragma once
// Making a new, working yard in an empty folder: the configuration file with its folders
// pointing into the yard, every table empty with its indexes, the counters, the first
// administrator, and (on request) a believable set of demonstration codes in Thai.

#include <filesystem>
#include <string>

#include "base/Status.h"
#include "platform/Clock.h"

namespace vemba::yard {

struct InitOptions {
  std::string adminCode = "ADMIN";  // CP874, upper-cased, at most 15 characters
  std::string password;             // CP874, at most 6 characters; empty: one is made up
  bool demo = false;                // add demonstration farmers, merchants, products, a user
};

struct InitResult {
  std::filesystem::path configFile;  // DIR/VEMBA.INI
  std::string adminCode;             // CP874
  std::string password;              // CP874, as the administrator signs in with it
  bool passwordMadeUp = false;
};

// True when `folder` already holds a yard: a configuration file or any table file.
bool holdsYard(const std::filesystem::path& folder);

// Makes the yard in `folder` (created when missing). Refuses (Invalid) a folder that already
// holds a yard, an administrator code that is empty or too long, a password over six
// characters. The [Path] folders are written as absolute paths into `folder`: Table and Exe
// the folder itself, BackUp its BACKUP/ and Work its WORK/. The caller adds the sounds and
// pictures (they need the Qt-backed parts).
Result<InitResult> initYard(const std::filesystem::path& folder, const InitOptions& options,
                            const platform::Clock& clock);

}  // namespace vemba::yard
