#pragma once
// A yard in a temporary folder for tests: a tables folder, a data folder and a work folder,
// the catalog's tables (every one made empty at the start, or each made when first asked
// for, or the yard a new installation gets), the counters, a configuration file completed with
// the defaults, the settings read from it with `CDRV1`, `CDRV2` and `CDRV4` set to the yard's
// tables, data and work folders, the program's services made of recording doubles over a fixed
// clock, and helpers to write records by field name. Removed at the end.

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
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"
#include "yard/YardInit.h"

namespace vemba::testing {

using FieldValue = std::variant<std::string, double, int, Date>;
using FieldList = std::initializer_list<std::pair<const char*, FieldValue>>;

inline Date ymd(int y, int m, int d) { return *Date::fromYmd(y, m, d); }

class TempYard {
 public:
  // Which of the catalog's tables exist from the start.
  enum class Tables {
    All,       // every one, empty and without indexes
    OnDemand,  // none: each is made when first asked for
    // The yard a new installation gets (yard::initYard with the demonstration codes): one folder
    // holds the tables, the data and the configuration file that initYard writes; every table
    // has its indexes; the administrator ADMIN signs in with "AB".
    Demo,
  };

  struct Options {
    Date today = ymd(2026, 3, 2);  // the services' clock stands on this day
    int time = 10 * 3600;          // at this time, in seconds after midnight
    Tables made = Tables::All;
    bool sounds = false;  // the services' sounds play (to the recording player), as `CSYSSOUND` "Y"
  };

  explicit TempYard(const Options& options)
      : m_options(options),
        root(m_folder.path()),
        tables(options.made == Tables::Demo ? root : root / "tables"),
        data(options.made == Tables::Demo ? root : root / "data"),
        work(root / "WORK"),
        configPath(root / "VEMBA.INI"),
        configuration(makeConfiguration()),
        clock{DateTime{options.today, options.time}} {
    std::filesystem::create_directories(tables);
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(work);
    if (options.made == Tables::All) {
      for (const auto& def : yard::allTables()) {
        if (def.name != "consec") create(def.name);
      }
    }
    if (options.made != Tables::Demo) {
      EXPECT_TRUE(storage::createCounterTable(fs, tables.string(), clock).isOk());
    }
  }
  // The services' clock stands at `time` (seconds after midnight) on `today`.
  explicit TempYard(Date today = ymd(2026, 3, 2), Tables made = Tables::All,
                    int time = 10 * 3600)
      : TempYard(Options{today, time, made}) {}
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
  // fields given. Indexes the yard already has (the demonstration yard's) are kept up to date;
  // the others are built when the screens open the table.
  void add(const std::string& table, FieldList fields) {
    create(table);
    auto t = storage::Table::open(fs, file(table).string(), {.clock = clock});
    ASSERT_TRUE(t.isOk()) << t.status().message();
    yard::ExprKeyCompiler keys;
    for (const auto& index : yard::findTable(table)->indexes) {
      const auto ntx = file(table).parent_path() / (index.file + ".NTX");
      if (!std::filesystem::exists(ntx)) continue;
      const auto opened = (*t)->openIndex(ntx.string(), keys);
      ASSERT_TRUE(opened.isOk()) << ntx << ": " << opened.status().message();
    }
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
  // The configuration the yard's services read: the file made by initYard for a demonstration
  // yard, else one completed with the defaults; the folders are the yard's own either way.
  app::Configuration makeConfiguration() const {
    const platform::FixedClock now{DateTime{m_options.today, m_options.time}};
    if (m_options.made == Tables::Demo) {
      yard::InitOptions init;
      init.password = "ab";
      init.demo = true;
      auto made = yard::initYard(root, init, now);
      EXPECT_TRUE(made.isOk()) << made.status().message();
      app::Configuration loaded = app::loadConfiguration(configPath.string(), now, root, root);
      setFolders(loaded.settings);
      return loaded;
    }
    app::Configuration made{app::Settings{}, app::ConfigFile(configPath),
                            platform::PathResolver(root, root)};
    made.settings = app::readSettings(made.file, m_options.today);
    setFolders(made.settings);
    return made;
  }
  // The yard's folders, and the sound switch when the sounds are on.
  void setFolders(app::Settings& s) const {
    s.CDRV1 = tables.string() + "/";
    s.CDRV2 = data.string() + "/";
    s.CDRV4 = work.string() + "/";
    if (m_options.sounds) s.CSYSSOUND = "Y";
  }

  Options m_options;
  TempFolder m_folder{"vemba-yard"};

 public:
  std::filesystem::path root, tables, data, work, configPath;
  app::Configuration configuration;
  app::Settings& settings = configuration.settings;
  app::ConfigFile* config = &configuration.file;
  storage::PosixFileSystem fs;
  platform::FixedClock clock;
  TestServices test{configuration, clock, nullptr, m_options.sounds ? "Y" : "N"};
  RecordingMessages& messages = test.recorded;
  app::Services& services = test.services;
};

}  // namespace vemba::testing
