// init, check, dump and eval --use through the real vembactl, as an installer runs them.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "support/TempFolder.h"
#include "support/Vembactl.h"

namespace {

namespace fs = std::filesystem;

using vemba::testing::CommandRun;

class YardCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    m_yard = m_root + "/yard";
  }

  CommandRun vembactl(const std::string& args) const {
    return vemba::testing::runVembactl(m_root, "VEMBA_NOW='2026-03-02 06:30:00'", args);
  }

  ::vemba::testing::TempFolder m_folder{"vemba-ctl"};
  std::string m_root = m_folder.path().string();
  std::string m_yard;
};

// The update date in the header of every table (.DBF in any letter case) under `folder`, as
// "yyyy-mm-dd" by the table's path relative to `folder`: header bytes 1-3 hold the year since
// 1900, the month and the day.
std::map<std::string, std::string> headerDates(const std::string& folder) {
  std::map<std::string, std::string> dates;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension != ".DBF") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    unsigned char header[4] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 1900 + header[1], header[2], header[3]);
    dates[fs::relative(entry.path(), folder).string()] = date;
  }
  return dates;
}

TEST_F(YardCommands, ANewDemoYardChecksCleanAndDumpsItsCodesInThai) {
  const CommandRun init = vembactl("init yard --demo --password secret");
  ASSERT_EQ(init.exitCode, 0) << init.out;
  EXPECT_NE(init.out.find("sign in as ADMIN"), std::string::npos) << init.out;
  EXPECT_NE(init.out.find("history from 01/01/2026 to 01/03/2026: "), std::string::npos) << init.out;
  EXPECT_NE(init.out.find("balances calculated up to 01/03/2026\n"), std::string::npos) << init.out;

  const CommandRun check = vembactl("check --config yard/VEMBA.INI");
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(check.out.find("17 tables checked, 0 faults"), std::string::npos) << check.out;

  const CommandRun dump = vembactl("dump yard/product.dbf --index yard/PRODUCT.NTX --csv");
  ASSERT_EQ(dump.exitCode, 0) << dump.out;
  EXPECT_EQ(dump.out.substr(0, dump.out.find('\n') + 1), "RECNO,DELETED,CODE,NAME,PRICE,REMARK1,REMARK2,REMARK3\r\n");
  EXPECT_NE(dump.out.find("1,,P01,ข้าวเปลือกหอมมะลิ,12500.0000,,,\r\n"), std::string::npos) << dump.out;

  const CommandRun eval = vembactl("eval --config yard/VEMBA.INI --use c=yard/Company.DBF:3 "
                            "'alltrim(c->name)+\" \"+str(c->credit,3)+\" \"+CDRV1'");
  EXPECT_EQ(eval.exitCode, 0) << eval.out;
  EXPECT_EQ(eval.out, "ร้านสมบูรณ์พาณิชย์   0 " + m_yard + "/\n");
}

// The way back in for a yard whose administrator cannot sign in: a new password and rights
// from the yard's machine, recorded in the audit trail.
TEST_F(YardCommands, UserResetsAPasswordAndRightsAndLeavesATrace) {
  ASSERT_EQ(vembactl("init yard --password secret").exitCode, 0);
  const std::string all26(26, '6');
  const CommandRun reset = vembactl("user admin --password fresh --rights " + all26 + " --config yard/VEMBA.INI");
  ASSERT_EQ(reset.exitCode, 0) << reset.out;
  EXPECT_NE(reset.out.find("user ADMIN: password set"), std::string::npos) << reset.out;

  const CommandRun audit = vembactl("dump yard/Audit.DBF --csv");
  ASSERT_EQ(audit.exitCode, 0) << audit.out;
  EXPECT_NE(audit.out.find(",ADMIN,vembactl,รหัสผ่าน,,ตั้งรหัสผ่านใหม่"), std::string::npos) << audit.out;
  EXPECT_EQ(audit.out.find("fresh"), std::string::npos) << "no password in the trail";

  for (const char* refused : {"user NOBODY --password x --config yard/VEMBA.INI",
                              "user ADMIN --config yard/VEMBA.INI",
                              "user ADMIN --password x --rights 7 --config yard/VEMBA.INI"}) {
    const CommandRun r = vembactl(refused);
    EXPECT_EQ(r.exitCode, 1) << refused << "\n" << r.out;
    EXPECT_NE(r.out.find("vembactl: "), std::string::npos) << r.out;
  }
}

// Every table a command makes or changes is dated by the program's clock, which VEMBA_NOW pins,
// never by the machine's: the demo yard's tables (its counters and the calculation's work table
// among them) by the days of its history up to today, and the tables a calculation and a
// password reset change on a later day by that day.
TEST_F(YardCommands, TablesAreDatedByTheDayVembaNowPins) {
  ASSERT_EQ(vembactl("init yard --demo --password secret").exitCode, 0);
  const auto made = headerDates(m_yard);
  for (const char* table : {"consec.DBF", "Wdata1.DBF", "WORK/R_ADMIN.DBF"}) {
    EXPECT_EQ(made.count(table), 1u) << table;
  }
  for (const auto& [table, date] : made) {
    EXPECT_TRUE(date >= "2026-01-01" && date <= "2026-03-02") << table << " dated " << date;
  }

  const std::string nextDay = "VEMBA_NOW='2026-03-03 07:00:00'";
  const CommandRun calc =
      vemba::testing::runVembactl(m_root, nextDay, "calc --config yard/VEMBA.INI");
  ASSERT_EQ(calc.exitCode, 0) << calc.out;
  const CommandRun reset = vemba::testing::runVembactl(
      m_root, nextDay, "user admin --password fresh --config yard/VEMBA.INI");
  ASSERT_EQ(reset.exitCode, 0) << reset.out;
  const auto changed = headerDates(m_yard);
  for (const char* table : {"WORK/R_CALC.DBF", "status.DBF", "Employee.DBF", "Audit.DBF"}) {
    const auto found = changed.find(table);
    EXPECT_EQ(found == changed.end() ? "missing" : found->second, "2026-03-03") << table;
  }
  EXPECT_EQ(changed.at("Company.DBF"), made.at("Company.DBF"));  // not changed, not redated
}

TEST_F(YardCommands, FaultsAndRefusalsExitNonZeroWithAReason) {
  ASSERT_EQ(vembactl("init yard").exitCode, 0);
  const CommandRun again = vembactl("init yard");
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_NE(again.out.find("already holds a yard"), std::string::npos) << again.out;

  // A table cut short in the middle of its header is a fault that check names.
  fs::resize_file(m_yard + "/Farmer.DBF", 40);
  const CommandRun check = vembactl("check --config yard/VEMBA.INI");
  EXPECT_EQ(check.exitCode, 1) << check.out;
  EXPECT_NE(check.out.find("Farmer.DBF"), std::string::npos) << check.out;

  const CommandRun dump = vembactl("dump yard/Company.DBF --index yard/none.ntx");
  EXPECT_EQ(dump.exitCode, 1);
  EXPECT_NE(dump.out.find("no such index"), std::string::npos) << dump.out;
}

// A yard as it may be edited by hand and damaged: folders without their closing separator and
// a byte-order mark in the configuration, an unreadable lock date, a record whose deletion
// flag is damaged in a table whose index is gone, a header length one too large. Each is
// reported; nothing is skipped as a note.
TEST_F(YardCommands, CheckReportsDamagedRecordsAndHeadersAndReadsHandEditedSettings) {
  ASSERT_EQ(vembactl("init yard --demo --password secret").exitCode, 0);
  const std::string ini = m_yard + "/VEMBA.INI";
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto write = [](const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  };
  std::string settings = read(ini);
  for (const std::string key : {"Table=", "Exe="}) {
    const std::string with = key + m_yard + "/";
    const auto at = settings.find(with);
    ASSERT_NE(at, std::string::npos) << settings;
    settings.replace(at, with.size(), key + m_yard);
  }
  const auto lock = settings.find("Lock=");
  ASSERT_NE(lock, std::string::npos);
  settings.replace(lock, settings.find('\r', lock) - lock, "Lock=31/13/2026");
  write(ini, "\xEF\xBB\xBF" + settings);
  CommandRun check = vembactl("check --config yard/VEMBA.INI");
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(check.out.find("17 tables checked, 0 faults"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("Lock=31/13/2026: not a date"), std::string::npos) << check.out;

  // The yard's file of that name, whatever its letter case.
  auto fileNamed = [this](std::string name) {
    for (const auto& entry : fs::directory_iterator(m_yard)) {
      std::string have = entry.path().filename().string();
      for (char& c : have) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (have == name) return entry.path().string();
    }
    return m_yard + "/" + name;
  };
  // Record 2 of the products: its flag damaged, its index gone.
  const std::string product = fileNamed("product.dbf");
  std::string bytes = read(product);
  const std::size_t headerLength = static_cast<unsigned char>(bytes[8]) +
                                   256 * static_cast<unsigned char>(bytes[9]);
  const std::size_t recordLength = static_cast<unsigned char>(bytes[10]) +
                                   256 * static_cast<unsigned char>(bytes[11]);
  ASSERT_GT(bytes.size(), headerLength + 2 * recordLength);
  bytes[headerLength + recordLength] = 'x';
  write(product, bytes);
  ASSERT_TRUE(fs::remove(fileNamed("product.ntx")));
  // The farmers' header length one byte too large.
  const std::string farmer = fileNamed("farmer.dbf");
  std::string farmerBytes = read(farmer);
  farmerBytes[8] = static_cast<char>(farmerBytes[8] + 1);
  write(farmer, farmerBytes);

  check = vembactl("check --config yard/VEMBA.INI");
  EXPECT_EQ(check.exitCode, 1) << check.out;
  EXPECT_NE(check.out.find("record 2 has a damaged deletion flag"), std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("header length"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("2 faults"), std::string::npos) << check.out;
  // Nothing was changed by looking.
  EXPECT_EQ(read(product), bytes);
  EXPECT_EQ(read(farmer), farmerBytes);
}

}  // namespace

TEST_F(YardCommands, CalcPrintsItsProgressAndAsksForARangeWhenNothingWasCalculated) {
  ASSERT_EQ(vembactl("init yard --demo --password secret").exitCode, 0);
  const CommandRun calc = vembactl("calc --config yard/VEMBA.INI");
  ASSERT_EQ(calc.exitCode, 0) << calc.out;
  EXPECT_NE(calc.out.find(" 45% ขั้นตอนการคำนวณที่ 9\n"), std::string::npos) << calc.out;
  EXPECT_NE(calc.out.find("calculated up to 02/03/2026"), std::string::npos) << calc.out;

  // An empty [Date] Active is "nothing calculated yet", never a start from day 0.
  {
    std::ifstream in(m_yard + "/VEMBA.INI");
    std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = ini.find("Active=");
    ASSERT_NE(at, std::string::npos);
    ini.replace(at, ini.find('\n', at) - at, "Active=");
    std::ofstream(m_yard + "/VEMBA.INI") << ini;
  }
  const CommandRun unknown = vembactl("calc --config yard/VEMBA.INI");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.out.find("nothing has been calculated yet: give --from and --to"),
            std::string::npos) << unknown.out;

  // The demo yard's history begins on its lock date, sixty days back.
  const CommandRun locked = vembactl("calc --config yard/VEMBA.INI --from 31/12/2025");
  EXPECT_EQ(locked.exitCode, 1);
  EXPECT_NE(locked.out.find("ห้ามใช้วันที่ก่อนหน้าวันที่ Lock ข้อมูล"), std::string::npos) << locked.out;

  const CommandRun given = vembactl("calc --config yard/VEMBA.INI --from 02/03/2026 --to 02/03/2026");
  EXPECT_EQ(given.exitCode, 0) << given.out;
  std::ifstream in(m_yard + "/VEMBA.INI");
  std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(ini.find("Active=02/03/2026"), std::string::npos);
}
