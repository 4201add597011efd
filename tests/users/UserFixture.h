#pragma once
// A temporary yard with an employee table in its tables folder (`CDRV1`), sounds on (played to
// the recording player) and the clock at 08:00, for sign-in and the users' screens; a table
// session opens the employee table the way the employee editor does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/Cp874.h"
#include "platform/TextCipher.h"
#include "storage/SharedAccess.h"
#include "storage/Table.h"
#include "storage/Workspace.h"
#include "support/TempYard.h"
#include "yard/TableSession.h"

namespace vemba::testing {

class UserFixture {
 public:
  UserFixture() { temp.create("Employee"); }
  UserFixture(const UserFixture&) = delete;
  UserFixture& operator=(const UserFixture&) = delete;

  // The tables folder `CDRV1`, which holds the employee table, "library" and "sounds".
  const std::filesystem::path& folder() const { return temp.tables; }
  std::string employeeFile() const { return temp.file("Employee").string(); }

  // Appends an employee; `password` is stored enciphered, as typed (padded to six), or blank
  // when empty.
  void addEmployee(const std::string& code, const std::string& name, const std::string& password,
                   const std::string& trustee, bool deleted = false) {
    auto table = storage::Table::open(files, employeeFile(), {.clock = clock});
    ASSERT_TRUE(table.isOk()) << table.status().message();
    storage::Table& t = **table;
    ASSERT_TRUE(t.append().isOk());
    for (const auto& [field, value] :
         {std::pair<const char*, std::string>{"CODE", code}, {"NAME", name},
          {"PASS_W", password.empty() ? std::string(6, ' ')
                                      : platform::ENCRYPT(text::padRight(password, 6))},
          {"TRUSTEE", trustee}}) {
      ASSERT_TRUE(t.putText(*t.fieldIndex(field), value).isOk()) << field;
    }
    if (deleted) {
      ASSERT_TRUE(t.deleteRecord().isOk());
    }
    ASSERT_TRUE(t.commit().isOk());
    ASSERT_TRUE(t.close().isOk());
  }

  // Puts a (silent) wave file into the services' sounds folder, so that playing it reaches the
  // recording player.
  void addSound(const std::string& name) {
    std::filesystem::create_directories(sounds.folder());
    std::ofstream(sounds.folder() / name) << "RIFF";
  }

  // The stored fields of the employee `code` (read afresh from the file).
  std::string stored(const std::string& code, const char* field) {
    auto table = storage::Table::open(files, employeeFile(), {.clock = clock});
    EXPECT_TRUE(table.isOk());
    storage::Table& t = **table;
    Status moved = t.goTop();
    while (moved && !t.eof()) {
      if (text::trim(*t.text(*t.fieldIndex("CODE"))) == code) return std::string(*t.text(*t.fieldIndex(field)));
      moved = t.skip();
    }
    ADD_FAILURE() << "no employee " << code;
    return {};
  }

  // The employee table opened the way the employee editor holds it: shared, through `OPEN`,
  // selected, standing on the record of `code`.
  storage::Table* openFor(const std::string& code) {
    if (!access.OPEN(folder().string(), "Employee", "code", false, "Employee", "Employee")) return nullptr;
    storage::Table* t = workspace.selected();
    EXPECT_TRUE(t->seek(text::padRight(code, 15)).isOk());
    EXPECT_TRUE(t->found());
    return t;
  }

  TempYard temp{{.time = 8 * 3600, .made = TempYard::Tables::OnDemand, .sounds = true}};
  app::Configuration& config = temp.configuration;
  app::Settings& settings = temp.settings;
  storage::PosixFileSystem& files = temp.fs;
  RecordingMessages& messages = temp.messages;
  platform::RecordingSoundPlayer& player = temp.test.player;
  app::Sounds& sounds = temp.test.sounds;
  RecordingErrorSink& errors = temp.test.errors;
  errors::OpenTableList& openTables = temp.test.openTables;
  app::Session& session = temp.test.session;
  app::Services& services = temp.services;
  platform::FixedClock& clock = temp.clock;

  yard::TableSession context{services};
  storage::Workspace& workspace = context.workspace();
  storage::SharedAccess& access = context.access();
};

}  // namespace vemba::testing
