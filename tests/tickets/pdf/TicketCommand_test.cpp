// `vembactl ticket` as a yard runs it on its edited forms: a stored record to PDF (the counter
// moving only with --count), to a system printer through the print command, faulty form lines
// listed with their line numbers while the rest prints, and refusals with a reason.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/Cp874.h"
#include "expr/Helpers.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "tickets/pdf/PdfText.h"
#include "yard/RecordSeal.h"
#include "support/TempFolder.h"
#include "support/TestClock.h"
#include "support/Vembactl.h"

namespace vemba::testing {
namespace {

namespace fs = std::filesystem;

// SetUp creates a demo yard through vembactl and appends one completed, sealed buy-in to Wdata1.
// Every test then prints that record by its number.
class TicketCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run("init yard --demo --password 1234").exitCode, 0);
    // A completed buy-in of the demo merchant, sealed as a save seals it.
    auto t = storage::Table::open(m_fs, m_root + "/yard/Wdata1.DBF", {.clock = testClock()});
    ASSERT_TRUE(t.isOk()) << t.status().message();
    storage::Table& w = **t;
    ASSERT_TRUE(w.append().isOk());
    auto put = [&w](const char* name, const std::string& value) {
      ASSERT_TRUE(w.putText(*w.fieldIndex(name), value).isOk()) << name;
    };
    auto number = [&w](const char* name, double value) {
      ASSERT_TRUE(w.putNumber(*w.fieldIndex(name), value).isOk()) << name;
    };
    put("STAT", "2");
    put("TICKET", "000123");
    put("PRODUCT", "P01");
    put("TRUCK", text::th("80-1234 นครสวรรค์"));
    put("TMIN", "08:15:00");
    put("TMOUT", "09:40:00");
    ASSERT_TRUE(w.putDate(*w.fieldIndex("DAYIN"), *Date::fromYmd(2026, 3, 2)).isOk());
    ASSERT_TRUE(w.putDate(*w.fieldIndex("DAYOUT"), *Date::fromYmd(2026, 3, 2)).isOk());
    number("WIN", 12340);
    number("WOUT", 4120);
    number("ADJ_W", 220);
    number("PRICE", 4500);
    // The seal is computed from the sealed fields as they stand after all of them have been
    // written, and is stored in DATA1 to DATA3. A sealed field changed after this line would no
    // longer match the seal.
    const yard::Seal seal = yard::makeSeal(yard::sealChecksum(*yard::readSealedFields(w)), 7, 100);
    number("DATA1", static_cast<double>(seal.data1));
    number("DATA2", static_cast<double>(seal.data2));
    number("DATA3", static_cast<double>(seal.data3));
    m_record = std::to_string(w.recNo());  // after the demo yard's own history
    ASSERT_TRUE(w.close().isOk());
  }

  CommandRun run(const std::string& args, const std::string& env = {}) const {
    // Every run sees the same fixed VEMBA_NOW, so output that carries the time does not depend on
    // the clock. Extra variables in `env` go in front of the command.
    return runVembactl(m_root, "VEMBA_NOW='2026-03-02 10:30:00' " + env, args);
  }

  // The table is opened afresh on each call, so PRINT2 is read as the last vembactl run left it on
  // disk.
  double printCount() {
    auto t = storage::Table::open(m_fs, m_root + "/yard/Wdata1.DBF", {.clock = testClock()});
    EXPECT_TRUE(t.isOk());
    EXPECT_TRUE((*t)->goTo(static_cast<std::uint32_t>(std::stoul(m_record))).isOk());
    return *(*t)->number(*(*t)->fieldIndex("PRINT2"));
  }

  ::vemba::testing::TempFolder m_folder{"vemba-ticket"};
  std::string m_root = m_folder.path().string();
  std::string m_record;  // the number of the buy-in written above
  storage::PosixFileSystem m_fs;
};

TEST_F(TicketCommand, PrintsTheStoredRecordToPdfAndCountsOnlyWhenAsked) {
  const CommandRun plain =
      run("ticket Ticket12 Wdata1 " + m_record + " --config yard/VEMBA.INI --pdf out.pdf");
  ASSERT_EQ(plain.exitCode, 0) << plain.out;
  const std::string text = pdfText(m_root + "/out.pdf");
  EXPECT_NE(text.find("80-1234"), std::string::npos) << text;
  // 12340 in less 4120 out gives the net 8,220.
  EXPECT_NE(text.find("8,220"), std::string::npos) << text;   // net weight
  EXPECT_NE(text.find("36,000.00"), std::string::npos) << text;  // 8,000 kg at 4,500 a tonne
  EXPECT_NE(letters(text).find(letters(text::toUtf8(*expr::BAHT(36000)))), std::string::npos)
      << text;
  // The product name comes from the demo yard's product P01, not from the record.
  EXPECT_NE(letters(text).find(letters("ข้าวเปลือกหอมมะลิ")), std::string::npos) << "product name";
  EXPECT_EQ(printCount(), 0);

  const CommandRun counted =
      run("ticket Ticket12 Wdata1 " + m_record +
          " --config yard/VEMBA.INI --pdf out.pdf --count");
  ASSERT_EQ(counted.exitCode, 0) << counted.out;
  EXPECT_EQ(printCount(), 1);
}

TEST_F(TicketCommand, PrinterNameHandsThePagesToThePrintCommand) {
  {
    std::ofstream script(m_root + "/fake-lp");
    script << "#!/bin/sh\n[ \"$1\" = -d ] && echo \"$2\" > " << m_root << "/queue && cp \"$3\" "
           << m_root << "/queued.pdf\n";
  }
  // owner_all includes execute permission, without which the script could not be run as a command.
  fs::permissions(m_root + "/fake-lp", fs::perms::owner_all);
  const CommandRun r = run("ticket Ticket12 Wdata1 " + m_record +
                            " --config yard/VEMBA.INI --printer Ticket-Epson",
                        "VEMBA_LP=" + m_root + "/fake-lp");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::ifstream queue(m_root + "/queue");
  std::string name;
  std::getline(queue, name);
  EXPECT_EQ(name, "Ticket-Epson");
  EXPECT_NE(pdfText(m_root + "/queued.pdf").find("80-1234"), std::string::npos);

  const CommandRun failing = run("ticket Ticket12 Wdata1 " + m_record +
                                  " --config yard/VEMBA.INI --printer X",
                              "VEMBA_LP=/bin/false");
  EXPECT_EQ(failing.exitCode, 1) << failing.out;
  EXPECT_NE(failing.out.find("failed"), std::string::npos) << failing.out;
}

TEST_F(TicketCommand, FaultyLinesAreListedAndTheRestPrints) {
  {
    std::ofstream form(m_root + "/yard/Ticket12.txt", std::ios::app | std::ios::binary);
    // The appended command names a field that does not exist, so this line is reported while the
    // other lines still print.
    form << "H FONT1 00100 00100 wdata->plate\r\n";
  }
  int lines = 0;
  {
    std::ifstream form(m_root + "/yard/Ticket12.txt");
    // The lines are counted after the append, so the count is the number of the faulty last line.
    for (std::string l; std::getline(form, l);) ++lines;
  }
  const CommandRun r =
      run("ticket Ticket12 Wdata1 " + m_record + " --config yard/VEMBA.INI --pdf out.pdf");
  // A faulty line makes the exit code 1 even though the PDF is written.
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("Ticket12 line " + std::to_string(lines) + ": unknown field"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("wdata->plate"), std::string::npos) << r.out;
  EXPECT_NE(pdfText(m_root + "/out.pdf").find("8,220"), std::string::npos);
}

TEST_F(TicketCommand, RefusesWhatItCannotPrintWithAReason) {
  struct Row {
    std::string args;
    std::string reason;
  };
  // SetUp's record is the last one appended, so one past it is a record number the table does not
  // have.
  const std::string past = std::to_string(std::stoul(m_record) + 1);
  for (const Row& r :
       {Row{"ticket Ticket12 Wdata9 1 --config yard/VEMBA.INI --pdf o.pdf", "no transaction table"},
        Row{"ticket Ticket12 Wdata1 " + past + " --config yard/VEMBA.INI --pdf o.pdf",
            "has no record " + past},
        Row{"ticket Ticket12 Wdata1 x --config yard/VEMBA.INI --pdf o.pdf", "RECNO"},
        Row{"ticket Ticket12 Wdata1 " + m_record + " --config yard/VEMBA.INI", "usage"},
        Row{"ticket Ticket99 Wdata1 " + m_record + " --config yard/VEMBA.INI --pdf o.pdf",
            "ไม่พบฟอร์ม Ticket99"},
        Row{"ticket Ticket12 Wdata1 " + m_record + " --config none.ini --pdf o.pdf",
            "no configuration"}}) {
    const CommandRun o = run(r.args);
    EXPECT_EQ(o.exitCode, 1) << r.args << "\n" << o.out;
    EXPECT_NE(o.out.find(r.reason), std::string::npos) << r.args << "\n" << o.out;
  }
  // None of the refused runs may have changed the print counter.
  EXPECT_EQ(printCount(), 0);
}

}  // namespace
}  // namespace vemba::testing
