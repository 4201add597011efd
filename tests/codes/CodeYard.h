#pragma once
// The demonstration yard (a temporary yard made as a new installation is, with the demonstration
// codes) with its services (recorded messages, silent sounds) and a table session to open the
// code tables in. Helpers add codes, read what is stored and set the signed-in user's level for
// a table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Cp874.h"
#include "codes/CodeKinds.h"
#include "storage/SharedAccess.h"
#include "storage/Table.h"
#include "storage/Workspace.h"
#include "support/Code.h"
#include "support/TempYard.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"
#include "yard/TableSession.h"

namespace vemba::testing {

class CodeYard {
 public:
  CodeYard() { setLevel(6); }
  CodeYard(const CodeYard&) = delete;
  CodeYard& operator=(const CodeYard&) = delete;

  // The yard's one folder: tables, data and the configuration file.
  const std::filesystem::path& folder() const { return temp.root; }
  std::string tableFile(int kind) const { return temp.file(yard::codeTable(kind).name).string(); }

  // The signed-in user's level for every code table (or for one kind only).
  void setLevel(int level, int kind = 0) {
    std::string& trustee = session.CTRUSTEE;
    if (trustee.size() != 30) trustee = std::string(30, '0');
    for (int k = codes::kFarmer; k <= codes::kProduct; ++k) {
      if (kind == 0 || kind == k)
        trustee[static_cast<std::size_t>(codes::codeKind(k).right - 1)] = char('0' + level);
    }
  }

  // Appends codes to the table of `kind`, its index kept up to date.
  void add(int kind, const std::vector<Code>& codes) {
    auto opened = storage::Table::open(files, tableFile(kind), {.clock = temp.clock});
    ASSERT_TRUE(opened.isOk()) << opened.status().message();
    storage::Table& t = **opened;
    yard::ExprKeyCompiler keys;
    ASSERT_TRUE(
        t.openIndex((folder() / (yard::codeTable(kind).name + ".NTX")).string(), keys).isOk());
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
    auto opened = storage::Table::open(files, tableFile(kind), {.clock = temp.clock});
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
    auto opened = storage::Table::open(files, tableFile(kind), {.clock = temp.clock});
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

  TempYard temp{{.time = 8 * 3600, .made = TempYard::Tables::Demo}};
  app::Configuration& config = temp.configuration;
  storage::PosixFileSystem& files = temp.fs;
  RecordingMessages& messages = temp.messages;
  app::Session& session = temp.test.session;
  errors::OpenTableList& openTables = temp.test.openTables;
  app::Services& services = temp.services;

  yard::TableSession context{services};
  storage::Workspace& workspace = context.workspace();
  storage::SharedAccess& access = context.access();
};

}  // namespace vemba::testing
