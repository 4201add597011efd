#pragma once
// A yard in a temporary folder for tests: a tables folder and a data folder holding every table
// of the catalog (empty), the counters, a configuration file completed with the defaults, the
// settings read from it with `CDRV1`, `CDRV2` and `CDRV4` set to the yard's tables, data and
// root folders, and helpers to write records by field name. Removed at the end.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

#include "app/Configuration.h"
#include "base/Date.h"
#include "storage/Counters.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "support/TempFolder.h"
#include "yard/TableCatalog.h"

namespace vemba::testing {

using FieldValue = std::variant<std::string, double, int, Date>;
using FieldList = std::initializer_list<std::pair<const char*, FieldValue>>;

inline Date ymd(int y, int m, int d) { return *Date::fromYmd(y, m, d); }

class TempYard {
 public:
  explicit TempYard(Date today = ymd(2026, 3, 2))
      : root(m_folder.path()),
        tables(root / "tables"),
        data(root / "data"),
        configPath(root / "VEMBA.INI"),
        configuration{app::Settings{}, app::ConfigFile(configPath),
                      platform::PathResolver(root, root)} {
    std::filesystem::create_directories(tables);
    std::filesystem::create_directories(data);
    for (const auto& def : yard::allTables()) {
      if (def.name == "consec") continue;
      const auto folder = def.folder == yard::Folder::Tables ? tables : data;
      EXPECT_TRUE(storage::Table::create(fs, (folder / (def.name + ".DBF")).string(), def.fields)
                      .isOk());
    }
    EXPECT_TRUE(storage::createCounterTable(fs, tables.string()).isOk());
    settings = app::readSettings(configuration.file, today);
    settings.CDRV1 = tables.string() + "/";
    settings.CDRV2 = data.string() + "/";
    settings.CDRV4 = root.string() + "/";
  }
  TempYard(const TempYard&) = delete;
  TempYard& operator=(const TempYard&) = delete;

  // Appends one record to `table` (a table name of the catalog) with the fields given; the
  // table is opened alone, without its indexes (they are built when the screens open it).
  void add(const std::string& table, FieldList fields) {
    const auto* def = yard::findTable(table);
    ASSERT_NE(def, nullptr) << table;
    const auto folder = def->folder == yard::Folder::Tables ? tables : data;
    auto t = storage::Table::open(fs, (folder / (def->name + ".DBF")).string());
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
  testing::TempFolder m_folder{"vemba-yard"};

 public:
  std::filesystem::path root, tables, data, configPath;
  app::Configuration configuration;
  app::Settings& settings = configuration.settings;
  app::ConfigFile* config = &configuration.file;
  storage::PosixFileSystem fs;
};

}  // namespace vemba::testing
