#pragma once
// A yard with the demonstration codes in a temporary folder, the services the code screens
// reach (recorded messages, silent sounds), and a workspace to open the code tables in.
// Helpers add codes, read what is stored and set the signed-in user's level for a table.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "errors/OpenTableList.h"
#include "print/RecordingPrintJob.h"
#include "support/RecordingErrorSink.h"
#include "support/TempFolder.h"
#include "yard/TableSession.h"
#include "codes/CodeKinds.h"
#include "platform/Sound.h"
#include "app/Sounds.h"
#include "storage/PosixFileSystem.h"
#include "storage/SharedAccess.h"
#include "storage/Table.h"
#include "storage/Workspace.h"
#include "app/Services.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"
#include "yard/YardInit.h"

namespace vemba::codes::test {

namespace fs = std::filesystem;

struct Code {
  std::string code;
  std::string name;  // CP874
  bool deleted = false;
};

class CodeYard {
  testing::TempFolder m_folder{"vemba-codes"};
  const fs::path& m_root = m_folder.path();
  fs::path m_yard = m_root / "yard";
  platform::FixedClock m_clock{{*Date::fromYmd(2026, 3, 2), 8 * 3600}};
  bool m_made = [this] {
    yard::InitOptions options;
    options.password = "ab";
    options.demo = true;
    auto made = yard::initYard(m_yard, options, m_clock);
    EXPECT_TRUE(made.isOk()) << made.status().message();
    return made.isOk();
  }();

 public:
  CodeYard() { setLevel(6); }
  ~CodeYard() {
    Status closed = workspace.closeAll();
    (void)closed;
  }
  CodeYard(const CodeYard&) = delete;
  CodeYard& operator=(const CodeYard&) = delete;

  const fs::path& folder() const { return m_yard; }
  std::string tableFile(int kind) const {
    return (m_yard / (yard::codeTable(kind).name + ".DBF")).string();
  }

  // The signed-in user's level for every code table (or for one kind only).
  void setLevel(int level, int kind = 0) {
    std::string& trustee = session.CTRUSTEE;
    if (trustee.size() != 30) trustee = std::string(30, '0');
    for (int k = kFarmer; k <= kProduct; ++k) {
      if (kind == 0 || kind == k)
        trustee[static_cast<std::size_t>(codeKind(k).right - 1)] = char('0' + level);
    }
  }

  // Appends codes to the table of `kind`, its index kept up to date.
  void add(int kind, const std::vector<Code>& codes) {
    auto opened = storage::Table::open(files, tableFile(kind), {.clock = m_clock});
    ASSERT_TRUE(opened.isOk()) << opened.status().message();
    storage::Table& t = **opened;
    yard::ExprKeyCompiler keys;
    ASSERT_TRUE(
        t.openIndex((m_yard / (yard::codeTable(kind).name + ".NTX")).string(), keys).isOk());
    for (const Code& c : codes) {
      ASSERT_TRUE(t.append().isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("CODE"), c.code).isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("NAME"), c.name).isOk());
      if (c.deleted) {
        ASSERT_TRUE(t.deleteRecord().isOk());
      }
      ASSERT_TRUE(t.commit().isOk());
    }
    ASSERT_TRUE(t.close().isOk());
  }

  // What is stored for the record whose code (trimmed) is `code`, read afresh from the file.
  std::string storedText(int kind, const std::string& code, const char* field) {
    std::string value = "<none>";
    visit(kind, code, [&](storage::Table& t) { value = *t.text(*t.fieldIndex(field)); });
    return value;
  }
  double storedNumber(int kind, const std::string& code, const char* field) {
    double value = -999;
    visit(kind, code, [&](storage::Table& t) { value = *t.number(*t.fieldIndex(field)); });
    return value;
  }
  bool storedDeleted(int kind, const std::string& code) {
    bool value = false;
    visit(kind, code, [&](storage::Table& t) { value = *t.deleted(); });
    return value;
  }
  int storedCount(int kind) {
    auto opened = storage::Table::open(files, tableFile(kind), {.clock = m_clock});
    EXPECT_TRUE(opened.isOk());
    return static_cast<int>(*(*opened)->recCount());
  }

  // The texts of the messages shown so far (CP874).
  std::vector<std::string> shownTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : messages.shown()) texts.push_back(m.text);
    return texts;
  }

  template <typename F>
  void visit(int kind, const std::string& code, F&& read) {
    auto opened = storage::Table::open(files, tableFile(kind), {.clock = m_clock});
    ASSERT_TRUE(opened.isOk());
    storage::Table& t = **opened;
    for (Status s = t.goTop(); s && !t.eof(); s = t.skip()) {
      if (text::trim(*t.text(*t.fieldIndex("CODE"))) == code) {
        read(t);
        return;
      }
    }
    ADD_FAILURE() << "no code " << code;
  }

  app::Configuration config =
      app::loadConfiguration((m_yard / "VEMBA.INI").string(), m_clock, m_root, m_root);
  storage::PosixFileSystem files;
  RecordingMessages messages;
  platform::RecordingSoundPlayer player;
  app::Sounds sounds{player, "N", m_yard / "sounds"};
  print::RecordingPrintService printing;
  testing::RecordingErrorSink errors;
  errors::OpenTableList openTables;
  app::Session session;
  app::Services services{config, files,  messages,   sounds, m_clock,
                         printing, errors, openTables, session};

  yard::TableSession context{services};
  storage::Workspace& workspace = context.workspace();
  storage::SharedAccess& access = context.access();
};

}  // namespace vemba::codes::test
