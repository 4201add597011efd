/*
 * Opens code tables of a demonstration yard through several TableSessions sharing one set of
 * services, then raises an error into Error.log and reads back the table lines written from the
 * shared open-table list. Tables are numbered in opening order across all sessions, and only the
 * selected table of the most recently opened session is marked. Dropping a session takes its
 * tables out of the log, and closing the last one leaves the list empty without raising anything.
 */
#include "yard/TableSession.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "app/Services.h"
#include "base/RecordingMessages.h"
#include "errors/ErrorHandler.h"
#include "platform/Sound.h"
#include "print/RecordingPrintJob.h"
#include "support/ErrorLog.h"
#include "storage/PosixFileSystem.h"
#include "support/RecordingErrorSink.h"
#include "yard/TableCatalog.h"
#include "yard/YardInit.h"
#include "support/TempFolder.h"

namespace vemba::yard {
namespace {

namespace fs = std::filesystem;

// A demonstration yard, the program's open-table list and an error handler writing Error.log
// beside it.
class TableSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitOptions options;
    options.password = "ab";
    options.demo = true;
    ASSERT_TRUE(initYard(m_root / "yard", options, m_clock).isOk());
  }

  // Every session is built on m_services, so all of them register their tables in the same m_list.
  std::unique_ptr<TableSession> session() {
    return std::make_unique<TableSession>(m_services);
  }

  static bool openCode(TableSession& s, const std::string& folder, int kind) {
    const TableDef& def = codeTable(kind);
    return s.access().OPEN(folder, def.name, def.indexes.front().key, false, def.displayName,
                           def.indexes.front().file);
  }

  std::string writeErrorLog() {
    return vemba::testing::raiseIntoErrorLog(m_clock, m_list, m_root / "Error.log");
  }

  // The log's heading line of the table open under `alias` (aliases are kept in upper case), or "".
  static std::string tableLine(const std::string& log, const std::string& alias) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      // Requiring a space on both sides of the alias keeps it from matching inside a longer word.
      if (line.find("RddName:") != std::string::npos &&
          line.find(" " + alias + " ") != std::string::npos) {
        return line;
      }
    }
    return {};
  }

  ::vemba::testing::TempFolder m_folder{"vemba-session"};
  // A reference into m_folder, which is declared earlier and so already exists when this is bound.
  const fs::path& m_root = m_folder.path();
  platform::FixedClock m_clock{{*Date::fromYmd(2026, 3, 2), 8 * 3600}};
  storage::PosixFileSystem m_files;
  RecordingMessages m_messages;
  platform::RecordingSoundPlayer m_player;
  app::Sounds m_sounds{m_player, "N", "sounds"};
  print::RecordingPrintService m_printing;
  testing::RecordingErrorSink m_sink;
  errors::OpenTableList m_list;
  app::Configuration m_config{{}, app::ConfigFile("VEMBA.INI"), platform::PathResolver(".", ".")};
  app::Session m_session;
  // Built from the members above, which are declared earlier and so constructed first.
  app::Services m_services{m_config,   m_files, m_messages, m_sounds, m_clock,
                           m_printing, m_sink,  m_list,     m_session};
};

TEST_F(TableSessionTest, ErrorLogListsEveryTableOfEveryOpenSession) {
  const std::string folder = (m_root / "yard").string();
  auto screen = session();
  ASSERT_TRUE(openCode(*screen, folder, 5));  // Product
  ASSERT_TRUE(openCode(*screen, folder, 1));  // Farmer, selected
  ASSERT_TRUE(screen->relate("Farmer", "Product", "CODE").isOk());
  ASSERT_TRUE(screen->table("Farmer")->skip(2).isOk());
  // Taken after skip(2), so the log must show the farmer table's current record number rather than
  // its first.
  const long farmerRec = static_cast<long>(screen->table("Farmer")->recNo());

  auto picker = session();  // a picker opened from the screen
  ASSERT_TRUE(openCode(*picker, folder, 2));  // Company

  const std::string log = writeErrorLog();
  ASSERT_NE(log.find("DataBases in use"), std::string::npos) << log;
  const std::string product = tableLine(log, "PRODUCT");
  const std::string farmer = tableLine(log, "FARMER");
  const std::string company = tableLine(log, "COMPANY");
  // Numbers follow the order of opening across both sessions: Product 1, Farmer 2, Company 3.
  EXPECT_EQ(product.rfind("  1:", 0), 0u) << log;
  EXPECT_EQ(farmer.rfind("  2:", 0), 0u) << log;
  EXPECT_EQ(company.rfind("  3:", 0), 0u) << log;
  // Only the table selected in the screen opened last is marked.
  EXPECT_EQ(farmer.find("=>"), std::string::npos) << log;
  EXPECT_NE(company.find("=>"), std::string::npos) << log;
  EXPECT_NE(log.find(" " + std::to_string(farmerRec) + " "), std::string::npos) << log;
  EXPECT_NE(log.find(codeTable(1).indexes.front().key), std::string::npos) << log;
  EXPECT_NE(log.find("TO CODE INTO PRODUCT"), std::string::npos) << log;

  // Dropping the picker removes Company from the log, and the mark moves to Farmer, selected in
  // the remaining session.
  picker.reset();
  const std::string after = writeErrorLog();
  EXPECT_TRUE(tableLine(after, "COMPANY").empty()) << after;
  EXPECT_NE(tableLine(after, "FARMER").find("=>"), std::string::npos) << after;

  // Closing empties the session's tables; once the session is released the shared list is empty
  // and no error has been raised.
  ASSERT_TRUE(screen->close().isOk());
  EXPECT_TRUE(screen->openTables().empty());
  screen.reset();
  EXPECT_TRUE(m_list.empty());
  EXPECT_TRUE(m_sink.raised.empty());
}

TEST_F(TableSessionTest, RelatingAnAliasThatIsNotOpenFails) {
  auto screen = session();
  ASSERT_TRUE(openCode(*screen, (m_root / "yard").string(), 1));
  // Product was never opened in this session, so relating to it fails just as an unknown source
  // alias does.
  EXPECT_EQ(screen->relate("Farmer", "Product", "CODE").code(), StatusCode::NotFound);
  EXPECT_EQ(screen->relate("Nobody", "Farmer", "CODE").code(), StatusCode::NotFound);
}

}  // namespace
}  // namespace vemba::yard
