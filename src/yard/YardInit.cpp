/*
 * Creates a new yard in a folder. It checks the administrator code and password, refuses a folder
 * that already holds a yard, and creates the subfolders. It writes the configuration file with its
 * [Path] entries pointing into the folder, then creates every catalog table with its indexes and
 * the counter table. Last, it adds the administrator and, on request, demonstration codes through
 * DemoWriter. Each step returns on its first failure and leaves whatever the earlier steps already
 * wrote.
 */
#include "yard/YardInit.h"

#include <random>
#include <system_error>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "platform/TextCipher.h"
#include "storage/Counters.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "yard/DemoData.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"

namespace vemba::yard {
namespace {

namespace fs = std::filesystem;

Status invalid(std::string message) { return Status::error(StatusCode::Invalid, std::move(message)); }

// A folder as the configuration file holds it: absolute, CP874, ending in a separator.
Result<std::string> folderSetting(const fs::path& folder) {
  // For example, /srv/yard becomes /srv/yard/; a path that cannot be written in the Thai code page
  // is refused.
  auto text = text::fromUtf8(folder.string());
  if (!text) return invalid("the folder name holds characters outside the Thai code page");
  return *text + "/";
}

// Draws six characters with std::random_device from the 32-character set, each one uniformly.
std::string madeUpPassword() {
  static constexpr std::string_view kChars = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
  std::string out;
  for (int i = 0; i < 6; ++i) out += kChars[pick(device)];
  return out;
}

// Creates the table and builds each of its indexes.
Status createTable(storage::FileSystem& files, const fs::path& folder, const TableDef& def,
                   const platform::Clock& clock) {
  // A table without indexes is only created. Otherwise the new table is opened exclusively and
  // each index is built in catalog order, and the status of the close is the result.
  const std::string path = (folder / (def.name + ".DBF")).string();
  if (Status s = storage::Table::create(files, path, def.fields, clock); !s) return s;
  if (def.indexes.empty()) return Status::ok();
  auto table = storage::Table::open(files, path, {.clock = clock, .exclusive = true});
  if (!table) return table.status();
  ExprKeyCompiler keys;
  for (const auto& index : def.indexes) {
    auto built = (*table)->createIndex((folder / (index.file + ".NTX")).string(), index.key, keys);
    if (!built) return built.status();
  }
  return (*table)->close();
}

}  // namespace

// Extensions and names are compared upper-cased, so a.dbf or vemba.ini count too. A folder that
// cannot be listed gives an end iterator and counts as empty.
bool holdsYard(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string ext = text::upper(entry.path().extension().string());
    const std::string name = text::upper(entry.path().filename().string());
    if (ext == ".DBF" || name == "VEMBA.INI") return true;
  }
  return false;
}

Result<InitResult> initYard(const fs::path& target, const InitOptions& options,
                            const platform::Clock& clock) {
  // The code is trimmed and upper-cased before its length is checked, so "  admin " is stored as
  // ADMIN.
  const std::string admin = text::upper(text::trim(options.adminCode));
  if (admin.empty() || admin.size() > 15) {
    return invalid("the administrator's code must have 1 to 15 characters");
  }
  // The limit is checked before upper-casing; CP874 uses one byte per character, so size() counts
  // characters.
  if (options.password.size() > 6) return invalid("a password has at most 6 characters");
  std::error_code ec;
  const fs::path folder = fs::absolute(target, ec);
  if (ec) return invalid("cannot tell where " + target.string() + " is: " + ec.message());
  // This test comes before any directory is created, so a refused folder is left as it was.
  if (holdsYard(folder)) {
    return invalid(folder.string() + " already holds a yard; nothing was changed");
  }
  // The empty name creates the yard folder itself, along with any missing parents.
  for (const char* sub : {"", "WORK", "BACKUP", "library", "sounds"}) {
    fs::create_directories(folder / sub, ec);
    if (ec) return Status::error(StatusCode::IoError, (folder / sub).string() + ": " + ec.message());
  }

  // The configuration file: every key with its default, then the folders into the yard.
  const fs::path ini = folder / "VEMBA.INI";
  auto home = app::homeFromEnvironment();
  app::Configuration config = app::loadConfiguration(ini.string(), clock, folder, home);
  // Per the comment above, loading writes every key with its default to the new file; a failed
  // write stops the init before any table exists.
  if (!config.file.writeStatus()) return config.file.writeStatus();
  auto base = folderSetting(folder);
  if (!base) return base.status();
  const std::pair<const char*, std::string> paths[] = {{"Table", *base},
                                                       {"Exe", *base},
                                                       {"BackUp", *base + "BACKUP/"},
                                                       {"Work", *base + "WORK/"}};
  for (const auto& [key, value] : paths) {
    if (Status s = config.file.SET("Path", key, value); !s) return s;
  }

  storage::PosixFileSystem files;
  for (const auto& def : allTables()) {
    // The counter table is skipped here and made by createCounterTable after the loop.
    if (def.name == counterTable().name) continue;
    if (Status s = createTable(files, folder, def, clock); !s) {
      return Status::error(s.code(), def.name + ": " + s.message());
    }
  }
  if (Status s = storage::createCounterTable(files, folder.string(), clock); !s) return s;

  InitResult result;
  result.configFile = ini;
  result.adminCode = admin;
  result.password = text::upper(options.password);
  // An empty password is replaced by a made-up one, and passwordMadeUp tells the caller which case
  // happened.
  if (result.password.empty()) {
    result.password = madeUpPassword();
    result.passwordMadeUp = true;
  }
  // The administrator, and any demonstration codes, are added only after every table and the
  // counters exist.
  DemoWriter writer(files, folder, clock, config.settings);
  if (Status s = writer.addEmployee(admin, text::th("ผู้ดูแลระบบ"), result.password,
                                    std::string(30, '6'));
      !s) {
    return s;
  }
  if (options.demo) {
    if (Status s = writer.addDemoCodes(); !s) return s;
  }
  return result;
}

}  // namespace vemba::yard
