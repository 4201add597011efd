/*
 * Tests yard creation and the checks that read a new yard back. Each test calls initYard on a
 * fresh folder, then inspects the result in one of three ways: through loadConfiguration and
 * checkYard, by opening its tables directly with storage::Table, or with an external Perl XBase
 * reader. The fixture supplies a fixed clock so that every write sees the same day and time. It
 * also supplies a temp folder whose path is captured in m_root, with the yard one level below it.
 * gtest builds a new fixture for every test, so no test sees a yard left by another.
 */
#include "yard/YardInit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "platform/TextCipher.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "yard/RecordSeal.h"
#include "yard/YardCheck.h"
#include "support/TempFolder.h"

namespace vemba::yard {
namespace {

namespace fs = std::filesystem;

class YardInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The yard is a subfolder of the temp root rather than the root itself, leaving m_root free
    // for files such as the Perl script that must not count as part of the yard.
    m_yard = fs::path(m_root) / "yard";
  }

  // Runs a shell command and returns what it printed.
  static std::string run(const std::string& command) {
    // The pipe is owned by a unique_ptr with pclose as its deleter, so it is closed on every
    // return path. An empty string comes back when popen fails.
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe.get()) != nullptr) out += buf.data();
    // Only standard output is captured; callers that want error text append 2>&1 to the command.
    // Lines longer than the buffer are read in pieces but end up joined in the result.
    return out;
  }

  // The second value is 6 * 3600 = 21600, the same seconds value the seal test passes to makeSeal
  // along with a TMIN of 06:00:00.
  platform::FixedClock m_clock{{*Date::fromYmd(2026, 3, 2), 6 * 3600}};
  ::vemba::testing::TempFolder m_folder{"vemba-init"};
  // This depends on m_folder being declared above it, because members are initialised in
  // declaration order. Swapping the two would read a folder that is not yet constructed.
  std::string m_root = m_folder.path().string();
  fs::path m_yard;
};

TEST_F(YardInitTest, ANewYardChecksCleanAndItsAdministratorCanSignIn) {
  InitOptions options;
  options.adminCode = "boss";
  options.password = "ab";
  options.demo = true;
  auto made = initYard(m_yard, options, m_clock);
  ASSERT_TRUE(made.isOk()) << made.status().message();
  // The code given as "boss" comes back upper-cased.
  EXPECT_EQ(made->adminCode, "BOSS");
  // A password was given, so none had to be made up.
  EXPECT_FALSE(made->passwordMadeUp);

  auto config = app::loadConfiguration((m_yard / "VEMBA.INI").string(), m_clock, m_root, m_root);
  // CDRV1 points at the yard folder and carries a trailing slash.
  EXPECT_EQ(config.settings.CDRV1, m_yard.string() + "/");
  const YardReport report = checkYard(config.settings, config.paths, m_clock);
  // Each fault is reported on its own, so a failure lists every one instead of only a count.
  for (const auto& f : report.faults) ADD_FAILURE() << f.file << ": " << f.what;
  // A new yard holds no sealed records, so there is nothing to find.
  EXPECT_TRUE(report.seals.empty());

  storage::PosixFileSystem files;
  auto employee =
      storage::Table::open(files, (m_yard / "Employee.DBF").string(), {.clock = m_clock});
  ASSERT_TRUE(employee.isOk());
  auto& e = **employee;
  // The code is stored upper-cased and padded with blanks to the field's width.
  EXPECT_EQ(*e.text(*e.fieldIndex("CODE")), "BOSS           ");
  // PASS_W is stored enciphered. Deciphered, "ab" reads "AB" padded to six characters, the same
  // length beyond which the last test refuses a password.
  EXPECT_EQ(platform::DECRYPT(*e.text(*e.fieldIndex("PASS_W"))), "AB    ");
  EXPECT_EQ(*e.text(*e.fieldIndex("TRUSTEE")), std::string(30, '6'));

  auto counters = storage::Table::open(files, (m_yard / "consec.DBF").string(), {.clock = m_clock});
  ASSERT_TRUE(counters.isOk());
  EXPECT_EQ(*(*counters)->recCount(), 9u);
  EXPECT_EQ(*(*counters)->text(0), "000001");
}

TEST_F(YardInitTest, CheckReportsABrokenSealAsAFindingNotAFault) {
  // Empty options are enough here, since only the weighing table is written.
  ASSERT_TRUE(initYard(m_yard, {}, m_clock).isOk());
  storage::PosixFileSystem files;
  {
    // The table is opened exclusively so that records can be appended and written directly.
    auto opened = storage::Table::open(files, (m_yard / "Wdata1.DBF").string(),
                                       {.clock = m_clock, .exclusive = true});
    ASSERT_TRUE(opened.isOk());
    auto& t = **opened;
    // Two sealed tickets; the second one's weight is then changed behind the seal's back.
    for (double win : {12340.0, 8000.0}) {
      ASSERT_TRUE(t.append().isOk());
      SealedFields f;
      f.stat = "1";
      f.truck = std::string(20, ' ');
      // Both tickets carry the same number; the finding is told apart by record position.
      f.ticket = "000001";
      f.dayin = m_clock.today();
      f.tmin = "06:00:00";
      f.win = win;
      f.tmout = std::string(8, ' ');
      ASSERT_TRUE(t.putText(*t.fieldIndex("STAT"), f.stat).isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("TICKET"), f.ticket).isOk());
      ASSERT_TRUE(t.putDate(*t.fieldIndex("DAYIN"), f.dayin).isOk());
      ASSERT_TRUE(t.putText(*t.fieldIndex("TMIN"), f.tmin).isOk());
      ASSERT_TRUE(t.putNumber(*t.fieldIndex("WIN"), f.win).isOk());
      // The seal is made from the same values just written, so each record's seal matches when the
      // loop ends.
      const Seal seal = makeSeal(sealChecksum(f), 1234, 21600);
      ASSERT_TRUE(t.putNumber(*t.fieldIndex("DATA1"), double(seal.data1)).isOk());
      ASSERT_TRUE(t.putNumber(*t.fieldIndex("DATA2"), double(seal.data2)).isOk());
      ASSERT_TRUE(t.putNumber(*t.fieldIndex("DATA3"), double(seal.data3)).isOk());
    }
    // After the loop the current record is the second one appended. Changing its WIN from 8000 to
    // 8500 breaks only record 2's seal, while record 1 still matches.
    ASSERT_TRUE(t.putNumber(*t.fieldIndex("WIN"), 8500).isOk());
    // The table is closed before checkYard reopens it.
    ASSERT_TRUE(t.close().isOk());
  }
  auto config = app::loadConfiguration((m_yard / "VEMBA.INI").string(), m_clock, m_root, m_root);
  const YardReport report = checkYard(config.settings, config.paths, m_clock);
  // The indexes were not open while writing, so check also asks for their rebuild; only the
  // seal findings matter here.
  ASSERT_EQ(report.seals.size(), 1u);
  // The single finding names the record whose weight was changed.
  EXPECT_NE(report.seals[0].what.find("record 2"), std::string::npos);
}

TEST_F(YardInitTest, AFolderThatHoldsAYardIsRefusedAndLeftAsItWas) {
  ASSERT_TRUE(initYard(m_yard, {}, m_clock).isOk());
  // The modification time is captured so the refused second call can be shown to have written
  // nothing.
  const auto before = fs::last_write_time(m_yard / "Employee.DBF");
  auto again = initYard(m_yard, {}, m_clock);
  ASSERT_FALSE(again.isOk());
  EXPECT_NE(again.status().message().find("already holds a yard"), std::string::npos);
  EXPECT_EQ(fs::last_write_time(m_yard / "Employee.DBF"), before);
}

TEST_F(YardInitTest, BadAdministratorCodesAndPasswordsAreRefused) {
  InitOptions tooLong;
  // A code of 16 characters is refused.
  tooLong.adminCode = "A234567890123456";
  EXPECT_FALSE(initYard(m_yard, tooLong, m_clock).isOk());
  InitOptions blank;
  // A code of only blanks is refused.
  blank.adminCode = "   ";
  EXPECT_FALSE(initYard(m_yard, blank, m_clock).isOk());
  InitOptions longPassword;
  // Seven characters is one more than the six a stored password takes.
  longPassword.password = "1234567";
  EXPECT_FALSE(initYard(m_yard, longPassword, m_clock).isOk());
  // None of the refused calls leaves anything behind that counts as a yard.
  EXPECT_FALSE(holdsYard(m_yard));
}

TEST_F(YardInitTest, PerlXBaseReadsTheDemoMerchantsInCodeOrder) {
  // The probe prints "1" only when both perl and its XBase module load. Its error output is
  // discarded, so any failure reads as not installed.
  if (run("perl -MXBase -e 'print 1' 2>/dev/null") != "1") {
    GTEST_SKIP() << "Perl XBase (libdbd-xbase-perl) is not installed";
  }
  InitOptions options;
  options.demo = true;
  ASSERT_TRUE(initYard(m_yard, options, m_clock).isOk());
  // The script walks Company.DBF through Company.NTX and prints CODE and CREDIT per record. This
  // shows that an independent xBase reader can use the index and gets the records in code order.
  const std::string script =
      "use XBase; my $t = XBase->new('" + (m_yard / "Company.DBF").string() +
      "') or die XBase->errstr; my $c = $t->prepare_select_with_index('" +
      (m_yard / "Company.NTX").string() +
      "', 'CODE', 'CREDIT') or die $t->errstr; "
      "while (my @r = $c->fetch) { print \"$r[0] $r[1]\\n\"; }";
  // The script goes into a file, so its own single quotes need no shell quoting.
  const fs::path file = fs::path(m_root) / "walk.pl";
  std::ofstream(file) << script;
  // Error output is merged so that a die message shows up in the mismatch.
  EXPECT_EQ(run("perl " + file.string() + " 2>&1"),
            "C001 500000\nC002 -1\nC003 0\nC004 1000000\n");
}

}  // namespace
}  // namespace vemba::yard
