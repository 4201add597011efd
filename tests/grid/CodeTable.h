#pragma once
// A product code table in a temporary folder, opened exclusively with its code index active:
// small tables of codes and names for the row sources and the grid routines.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/Cp874.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "support/Code.h"
#include "support/TempFolder.h"
#include "support/TestClock.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/TableCatalog.h"

namespace vemba::testing {


class CodeTable {
 public:
  // The codes are appended in the order given.
  explicit CodeTable(const std::vector<Code>& codes) {
    const std::string path = (m_dir / "Product.DBF").string();
    EXPECT_TRUE(storage::Table::create(files, path, yard::codeTable(5).fields, testing::testClock())
                    .isOk());
    auto opened =
        storage::Table::open(files, path, {.clock = testing::testClock(), .exclusive = true});
    EXPECT_TRUE(opened.isOk());
    if (!opened) return;
    m_table = std::move(*opened);
    for (const Code& c : codes) {
      EXPECT_TRUE(m_table->append().isOk());
      EXPECT_TRUE(m_table->putText(codeField(), c.code).isOk());
      EXPECT_TRUE(m_table->putText(nameField(), c.name).isOk());
      if (c.deleted) {
        EXPECT_TRUE(m_table->deleteRecord().isOk());
      }
    }
    EXPECT_TRUE(m_table->commit().isOk());
    EXPECT_TRUE(m_table->createIndex((m_dir / "Product.NTX").string(), "code", keys).isOk());
    EXPECT_TRUE(m_table->setOrder(1).isOk());
    EXPECT_TRUE(m_table->goTop().isOk());
  }
  CodeTable(const CodeTable&) = delete;
  CodeTable& operator=(const CodeTable&) = delete;

  storage::Table& table() { return *m_table; }
  const std::filesystem::path& folder() const { return m_dir; }
  int codeField() const { return *m_table->fieldIndex("CODE"); }
  int nameField() const { return *m_table->fieldIndex("NAME"); }
  // The current record's code, trimmed; "<end>" past the last record.
  std::string code() {
    return m_table->eof() ? std::string("<end>") : text::trim(*m_table->text(codeField()));
  }
  // Stands on the record of `code`.
  void seek(const char* code) {
    ASSERT_TRUE(m_table->seek(code).isOk());
    ASSERT_TRUE(m_table->found()) << code;
  }

  storage::PosixFileSystem files;
  yard::ExprKeyCompiler keys;

 private:
  TempFolder m_folder{"vemba-grid"};
  const std::filesystem::path& m_dir = m_folder.path();
  std::unique_ptr<storage::Table> m_table;
};

}  // namespace vemba::testing
