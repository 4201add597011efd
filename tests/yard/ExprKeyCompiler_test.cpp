#include "yard/ExprKeyCompiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "storage/PosixFileSystem.h"
#include "storage/SharedAccess.h"
#include "storage/Table.h"
#include "storage/Workspace.h"
#include "base/RecordingMessages.h"
#include "yard/TableCatalog.h"
#include "support/TempFolder.h"
#include "support/TestClock.h"

namespace vemba::yard {
namespace {

namespace fs = std::filesystem;

class ExprKeyCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto& def = transactionTable(1);
    ASSERT_TRUE(
        storage::Table::create(m_fs, m_dir + "/Wdata1.DBF", def.fields, testing::testClock())
            .isOk());
    auto table = storage::Table::open(m_fs, m_dir + "/Wdata1.DBF", {.clock = testing::testClock()});
    ASSERT_TRUE(table.isOk());
    // Three tickets: a waiting one (no weigh-out date) and two completed ones.
    struct Row {
      const char* stat;
      const char* ticket;
      const char* truck;
      int dayin;
      const char* tmin;
      int dayout;
      const char* tmout;
    };
    const Row rows[] = {{"2", "000002", "80-1111", 2, "08:00:00", 2, "09:00:00"},
                        {"1", "000003", "80-2222", 2, "07:00:00", 0, ""},
                        {"2", "000001", "80-3333", 1, "23:00:00", 3, "01:00:00"}};
    auto& t = **table;
    for (const auto& r : rows) {
      ASSERT_TRUE(t.append().isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("STAT"), r.stat).isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("TICKET"), r.ticket).isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("TRUCK"), r.truck).isOk());
      ASSERT_TRUE(t.putDate(*t.fieldIndex("DAYIN"), *Date::fromYmd(2026, 3, r.dayin)).isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("TMIN"), r.tmin).isOk());
      if (r.dayout > 0) {
        ASSERT_TRUE(t.putDate(*t.fieldIndex("DAYOUT"), *Date::fromYmd(2026, 3, r.dayout)).isOk());
      }
      ASSERT_TRUE(t.putText(*t.fieldIndex("TMOUT"), r.tmout).isOk());
    }
    ASSERT_TRUE(t.close().isOk());
  }

  // The tickets in the active order of the selected table.
  static std::vector<std::string> ticketsInOrder(storage::Table& t) {
    std::vector<std::string> out;
    const int ticket = *t.fieldIndex("TICKET");
    EXPECT_TRUE(t.goTop().isOk());
    while (!t.eof()) {
      out.emplace_back(*t.text(ticket));
      EXPECT_TRUE(t.skip().isOk());
    }
    return out;
  }

  storage::PosixFileSystem m_fs;
  ::vemba::testing::TempFolder m_folder{"vemba-yard"};
  std::string m_dir = m_folder.path().string();
};

TEST_F(ExprKeyCompilerTest, TheWeighingOrdersSortAsTheirKeysSay) {
  storage::Workspace workspace;
  ExprKeyCompiler keys(&workspace);
  RecordingMessages messages;
  storage::SharedAccess access(workspace, messages, m_fs, keys, {.clock = testing::testClock()});
  const auto& def = transactionTable(1);
  ASSERT_TRUE(access.OPEN(m_dir, def.name, def.indexes[0].key, false, def.name,
                          def.indexes[0].file, "wdata"));
  storage::Table& t = *workspace.find("wdata");
  // The other two orders, one of them written with the alias as the screens' reports do.
  ASSERT_TRUE(t.createIndex(m_dir + "/wdata12.NTX", "dtos(wdata->dayin)+wdata->Tmin+wdata->ticket",
                            keys)
                  .isOk());
  ASSERT_TRUE(t.createIndex(m_dir + "/wdata13.NTX", def.indexes[2].key, keys).isOk());

  struct Case {
    int order;
    std::vector<std::string> tickets;
  };
  const Case cases[] = {
      {1, {"000003", "000002", "000001"}},  // stat+truck: the waiting ticket first
      {2, {"000001", "000003", "000002"}},  // weigh-in date and time
      {3, {"000003", "000002", "000001"}},  // waiting (blank weigh-out date) before completed
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(t.setOrder(c.order).isOk());
    EXPECT_EQ(ticketsInOrder(t), c.tickets) << "order " << c.order;
  }
  // The third key's bytes: state, the weigh-out date as yyyymmdd, the time.
  ASSERT_TRUE(t.setOrder(3).isOk());
  ASSERT_TRUE(t.seek("2202603030").isOk());
  EXPECT_TRUE(t.found());
  EXPECT_EQ(t.index(3).header().keyExpression, "stat+dtos(dayout)+tmout");
}

TEST_F(ExprKeyCompilerTest, ABadKeyIsRefusedWithItsReason) {
  auto table = storage::Table::open(m_fs, m_dir + "/Wdata1.DBF", {.clock = testing::testClock()});
  ASSERT_TRUE(table.isOk());
  ExprKeyCompiler keys;
  for (const char* bad : {"stat+nosuchfield", "stat+", "win+stat"}) {
    auto key = keys.compile(bad, **table);
    ASSERT_FALSE(key.isOk()) << bad;
    EXPECT_NE(key.status().message().find(bad), std::string::npos) << key.status().message();
  }
}

// A key whose width varies from record to record (TRIM(TRUCK)) is padded or cut to the key
// size the index holds, whatever record was current when it was compiled; on an empty table
// it takes the full width of the fields it reads.
TEST_F(ExprKeyCompilerTest, KeysOfVaryingWidthFitTheSizeTheIndexHolds) {
  const auto& def = transactionTable(1);
  ASSERT_TRUE(
      storage::Table::create(m_fs, m_dir + "/Empty.DBF", def.fields, testing::testClock()).isOk());
  ExprKeyCompiler keys;
  {
    auto empty = storage::Table::open(m_fs, m_dir + "/Empty.DBF",
                                      {.clock = testing::testClock(), .exclusive = true});
    ASSERT_TRUE(empty.isOk());
    auto built = (*empty)->createIndex(m_dir + "/Trimmed.NTX", "TRIM(TRUCK)", keys);
    ASSERT_TRUE(built.isOk()) << built.status().message();
    EXPECT_EQ((*empty)->index(1).header().keySize, 20);
    for (const char* truck : {"80-22", "7-1", "80-2222222", "1"}) {
      ASSERT_TRUE((*empty)->append().isOk());
      ASSERT_TRUE((*empty)->putText(*(*empty)->fieldIndex("TRUCK"), truck).isOk());
      ASSERT_TRUE((*empty)->putText(*(*empty)->fieldIndex("TICKET"), truck).isOk());
    }
    ASSERT_TRUE((*empty)->close().isOk());
  }
  // Opened again while the current record's trimmed truck is 5 bytes long, and built on a
  // table whose first record gives a short key: every longer key is cut, none refused.
  auto table = storage::Table::open(m_fs, m_dir + "/Empty.DBF", {.clock = testing::testClock()});
  ASSERT_TRUE(table.isOk());
  storage::Table& t = **table;
  auto opened = t.openIndex(m_dir + "/Trimmed.NTX", keys);
  ASSERT_TRUE(opened.isOk()) << opened.status().message();
  ASSERT_TRUE(t.setOrder(1).isOk());
  EXPECT_EQ(ticketsInOrder(t),
            (std::vector<std::string>{"1     ", "7-1   ", "80-22 ", "80-222"}));
  ASSERT_TRUE(t.seek("80-22").isOk());
  EXPECT_TRUE(t.found());
  ASSERT_TRUE(t.goTo(2).isOk());
  auto rebuilt = t.createIndex(m_dir + "/Short.NTX", "TRIM(TRUCK)", keys);
  ASSERT_TRUE(rebuilt.isOk()) << rebuilt.status().message();
  EXPECT_EQ(t.index(2).header().keySize, 3);  // "7-1": the width on the current record
  EXPECT_EQ(ticketsInOrder(t), (std::vector<std::string>{"1     ", "7-1   ", "80-22 ",
                                                         "80-222"}));
}

}  // namespace
}  // namespace vemba::yard
