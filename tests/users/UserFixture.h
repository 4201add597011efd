#pragma once
// A yard folder in a temporary directory with an employee table, and the services that sign-in
// and the users' screens reach, with recorded messages and sounds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Configuration.h"
#include "errors/OpenTableList.h"
#include "print/RecordingPrintJob.h"
#include "support/RecordingErrorSink.h"
#include "support/TempFolder.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "platform/PathResolver.h"
#include "platform/Sound.h"
#include "platform/TextCipher.h"
#include "app/Sounds.h"
#include "storage/PosixFileSystem.h"
#include "storage/SharedAccess.h"
#include "storage/Table.h"
#include "storage/Workspace.h"
#include "app/Services.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"

namespace vemba::users::test {

namespace fs = std::filesystem;

class UserFixture {
  // First, so that the members below can be made in it.
  testing::TempFolder m_temp{"vemba-users"};
  const fs::path& m_folder = m_temp.path();

 public:
  UserFixture() {
    settings.CDRV1 = m_folder.string() + "/";
    settings.CSYSSOUND = "Y";
    const auto& table = yard::codeTable(3);
    Status made = storage::Table::create(files, employeeFile(), table.fields, clock);
    EXPECT_TRUE(made.isOk()) << made.message();
  }
  ~UserFixture() {
    Status closed = workspace.closeAll();
    (void)closed;
  }
  UserFixture(const UserFixture&) = delete;
  UserFixture& operator=(const UserFixture&) = delete;

  const fs::path& folder() const { return m_folder; }
  std::string employeeFile() const { return (m_folder / "Employee.DBF").string(); }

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

  // Puts a (silent) wave file into the yard's sounds folder, so that playing it reaches the
  // recording player.
  void addSound(const std::string& name) {
    fs::create_directories(m_folder / "sounds");
    std::ofstream(m_folder / "sounds" / name) << "RIFF";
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
    if (!access.OPEN(m_folder.string(), "Employee", "code", false, "Employee", "Employee")) return nullptr;
    storage::Table* t = workspace.selected();
    EXPECT_TRUE(t->seek(text::padRight(code, 15)).isOk());
    EXPECT_TRUE(t->found());
    return t;
  }

  app::Configuration config{{}, app::ConfigFile(m_folder / "VEMBA.INI"),
                            platform::PathResolver(m_folder, m_folder)};
  app::Settings& settings = config.settings;
  storage::PosixFileSystem files;
  RecordingMessages messages;
  platform::RecordingSoundPlayer player;
  app::Sounds sounds{player, "Y", m_folder / "sounds"};
  platform::FixedClock clock{DateTime{*Date::fromYmd(2026, 3, 2), 8 * 3600}};
  print::RecordingPrintService printing;
  testing::RecordingErrorSink errors;
  errors::OpenTableList openTables;
  app::Session session;
  app::Services services{config,   files,  messages,   sounds, clock,
                         printing, errors, openTables, session};

  storage::Workspace workspace;
  yard::ExprKeyCompiler keys{&workspace};
  storage::SharedAccess access{workspace, messages, files, keys, {.clock = clock}};
};

}  // namespace vemba::users::test
