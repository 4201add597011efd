#pragma once
// A yard in a temporary folder for tests: a tables folder, a data folder and a work folder,
// the catalog's tables (every one made empty at the start, or each made when first asked
// for), the counters, a configuration file completed with the defaults, the settings read from
// it with `CDRV1`, `CDRV2` and `CDRV4` set to the yard's tables, data and work folders, the
// program's services made of recording doubles over a fixed clock, and helpers to write
// records by field name. Removed at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "app/Configuration.h"
#include "base/Date.h"
#include "base/RecordingMessages.h"
#include "platform/Clock.h"
#include "storage/Counters.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "support/TempFolder.h"
#include "support/TestServices.h"
#include "yard/TableCatalog.h"

namespace vemba::testing {

using FieldValue = std::variant<std::string, double, int, Date>;
using FieldList = std::initializer_list<std::pair<const char*, FieldValue>>;

inline Date ymd(int y, int m, int d) { return *Date::fromYmd(y, m, d); }

class TempYard {
 public:
  // Which of the catalog's tables exist from the start.
  enum class Tables { All, OnDemand };

  // The services' clock stands at `time` (seconds after midnight) on `today`.
  explicit TempYard(Date today = ymd(2026, 3, 2), Tables made = Tables::All,
                    int time = 10 * 3600)
      : root(m_folder.path()),
        tables(root / "tables"),
        data(root / "data"),
        work(root / "WORK"),
        configPath(root / "VEMBA.INI"),
        configuration{app::Settings{}, app::ConfigFile(configPath),
                      platform::PathResolver(root, root)},
        clock{DateTime{today, time}} {
    std::filesystem::create_directories(tables);
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(work);
    if (made == Tables::All) {
      for (const auto& def : yard::allTables()) {
        if (def.name != "consec") create(def.name);
      }
    }
    EXPECT_TRUE(storage::createCounterTable(fs, tables.string(), clock).isOk());
    settings = app::readSettings(configuration.file, today);
    settings.CDRV1 = tables.string() + "/";
    settings.CDRV2 = data.string() + "/";
    settings.CDRV4 = work.string() + "/";
  }
  TempYard(const TempYard&) = delete;
  TempYard& operator=(const TempYard&) = delete;

  // The file of `table` (a table name of the catalog) in its folder.
  std::filesystem::path file(const std::string& table) const {
    const auto* def = yard::findTable(table);
    EXPECT_NE(def, nullptr) << table;
    if (def == nullptr) return root / (table + ".DBF");
    return (def->folder == yard::Folder::Tables ? tables : data) / (def->name + ".DBF");
  }

  // Makes `table` (a table name of the catalog) empty, unless it is there already.
  void create(const std::string& table) {
    const auto* def = yard::findTable(table);
    ASSERT_NE(def, nullptr) << table;
    const auto path = file(table);
    if (std::filesystem::exists(path)) return;
    const Status made = storage::Table::create(fs, path.string(), def->fields, clock);
    ASSERT_TRUE(made.isOk()) << table << ": " << made.message();
  }

  // Appends one record to `table` (a table name of the catalog, made when missing) with the
  // fields given; the table is opened alone, without its indexes (they are built when the
  // screens open it).
  void add(const std::string& table, FieldList fields) {
    create(table);
    auto t = storage::Table::open(fs, file(table).string(), {.clock = clock});
    ASSERT_TRUE(t.isOk()) << t.status().message();
    ASSERT_TRUE((*t)->append().isOk());
    put(**t, fields);
    ASSERT_TRUE((*t)->close().isOk());
  }

  static void put(storage::Table& t, FieldList fields) {
    for (const auto& [name, value] : fields) {
      const auto field = t.fieldIndex(name);
      ASSERT_TRUE(field.has_value()) << name;
      Status s = std::visit(
          [&](const auto& v) -> Status {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
              return t.putText(*field, v);
            } else if constexpr (std::is_same_v<T, Date>) {
              return t.putDate(*field, v);
            } else {
              return t.putNumber(*field, static_cast<double>(v));
            }
          },
          value);
      ASSERT_TRUE(s.isOk()) << name << ": " << s.message();
    }
  }

 private:
  TempFolder m_folder{"vemba-yard"};

 public:
  std::filesystem::path root, tables, data, work, configPath;
  app::Configuration configuration;
  app::Settings& settings = configuration.settings;
  app::ConfigFile* config = &configuration.file;
  storage::PosixFileSystem fs;
  platform::FixedClock clock;
  TestServices test{configuration, clock};
  RecordingMessages& messages = test.recorded;
  app::Services& services = test.services;
};

}  // namespace vemba::testing
