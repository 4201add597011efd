// Files exchanged with independent xBase readers and writers: our tables and indexes read by
// Perl XBase in the same order, and tables written by Python's dbf module and by Perl XBase
// opened here. Each test is skipped when its tool is not installed.

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "StorageTest.h"
#include "storage/Verify.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

// The system's Python: Debian's dbf module is installed for it, not for other Pythons.
constexpr const char* kPython = "/usr/bin/python3";

bool runs(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

bool havePerlXBase() { return runs("perl -MXBase -MXBase::Index -e 1"); }
bool havePythonDbf() { return runs(std::string(kPython) + " -c 'import dbf'"); }

// Runs a script with arguments; its standard output, or a failure.
std::string run(const TempFolder& dir, const std::string& interpreter, const std::string& script,
                const std::string& args) {
  // The script always goes to the same file in the folder, so each call overwrites the previous
  // script and the stderr file is reused the same way.
  const std::string file = dir.file("script");
  std::ofstream(file) << script;
  // Standard error goes to a file, not the pipe, so only standard output is returned; the file is
  // read back below to explain a failure.
  const std::string command = interpreter + " " + file + " " + args + " 2>" + dir.file("stderr");
  // Output is read until fread returns zero, and only then is pclose called.
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // pclose gives the child's wait status; a nonzero one fails the test, but the captured output is
  // still returned so the caller's own comparisons also report.
  const int rc = ::pclose(pipe);
  std::ifstream err(dir.file("stderr"));
  std::stringstream errText;
  errText << err.rdbuf();
  EXPECT_EQ(rc, 0) << command << "\n" << errText.str();
  return out;
}

// getline drops each newline and adds no empty element after a trailing one: "5\n9\n" gives {"5",
// "9"}, which lets a script's output compare directly with recnos.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Record numbers in walk order as decimal strings, the same form kPerlWalk prints; the key and the
// int passed to the callback are ignored.
std::vector<std::string> recnos(NtxIndex& index) {
  std::vector<std::string> out;
  Status s = index.walk([&](std::string_view, std::uint32_t recno, int) {
    out.push_back(std::to_string(recno));
    return Status::ok();
  });
  EXPECT_TRUE(s.isOk()) << s.message();
  return out;
}

// Takes the index file, the key type letter and an optional key. Without a key it prints every
// record number in index order; with one it prints only the first record of an equal key, because
// of the `last`.
constexpr const char* kPerlWalk = R"(
use XBase::Index;
my ($file, $type, $from) = @ARGV;
my $ix = XBase::Index->new($file, type => $type) or die XBase::Index->errstr;
if (defined $from) { $ix->prepare_select_eq($from) or die $ix->errstr; }
else { $ix->prepare_select or die $ix->errstr; }
while (my ($key, $recno) = $ix->fetch) { print "$recno\n"; last if defined $from; }
)";

// One line per record: the deleted flag, then every field joined by '|', with undefined values as
// empty strings. Perl counts records from 0, so line r-1 is record r here.
constexpr const char* kPerlRecords = R"(
use XBase;
my $t = XBase->new($ARGV[0]) or die XBase->errstr;
for my $i (0 .. $t->last_record) {
  my ($deleted, @values) = $t->get_record($i);
  print join('|', $deleted, map { defined $_ ? $_ : '' } @values), "\n";
}
)";

// Data is bulk built into four indexes and then changed further, so Perl must read trees that were
// both built at once and maintained entry by entry.
TEST(Interop, PerlXBaseReadsOurTablesAndIndexesInTheSameOrder) {
  if (!havePerlXBase()) GTEST_SKIP() << "Perl XBase (libdbd-xbase-perl) is not installed";
  TempFolder dir;
  PosixFileSystem fs;
  TestKeyCompiler keys;
  const std::string path = dir.file("T.DBF");
  VEMBA_ASSERT_OK(Table::create(
      fs, path,
      {{"CODE", 'C', 6, 0}, {"WEIGHT", 'N', 10, 2}, {"TDATE", 'D', 8, 0}, {"NAME", 'C', 20, 0}},
      testClock()));
  auto t = openTable(fs, path);
  // A fixed seed gives the same codes, weights and dates on every run, so a failure reproduces.
  std::mt19937 rng(3);
  const std::string thai = text::th("ข้าวเปลือก");
  auto fill = [&](int i) {
    // Codes range from C10000 to C10699 over thousands of records, so many keys repeat and the
    // order of equal keys is compared too.
    VEMBA_ASSERT_OK(t->putText(0, "C" + std::to_string(10000 + rng() % 700)));
    // Weights are whole hundredths from -2000.00 to 1999.99, so they fit N(10,2) and half are
    // negative.
    VEMBA_ASSERT_OK(t->putNumber(1, (static_cast<double>(rng() % 400000) - 200000) / 100));
    // Every seventh record, counting from i = 0, gets the empty Date(); the others fall within 500
    // days from 2025-01-01.
    VEMBA_ASSERT_OK(
        t->putDate(2, i % 7 == 0 ? Date() : Date::fromYmd(2025, 1, 1)->addDays(rng() % 500)));
    VEMBA_ASSERT_OK(t->putText(3, thai + std::to_string(i)));
  };
  for (int i = 0; i < 2500; ++i) {
    VEMBA_ASSERT_OK(t->append());
    fill(i);
  }
  // Each key expression is paired with the type letter Perl's index reader is given; the compound
  // CODE+DTOS(TDATE) key is character type.
  const std::pair<const char*, const char*> orders[] = {
      {"CODE", "C"}, {"WEIGHT", "N"}, {"TDATE", "D"}, {"CODE+DTOS(TDATE)", "C"}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(
        t->createIndex(dir.file("I" + std::to_string(i) + ".NTX"), orders[i].first, keys).isOk());
  }
  // Maintained after the build too: appends and key changes split and merge pages.
  for (int i = 0; i < 800; ++i) {
    // Odd i appends a record; even i locks a random record among the first 2500 so that fill
    // rewrites its fields. Both kinds of change reach all four open indexes.
    if (i % 2) {
      VEMBA_ASSERT_OK(t->append());
    } else {
      VEMBA_ASSERT_OK(t->goTo(1 + rng() % 2500));
      VEMBA_ASSERT_OK(t->lockRecord());
    }
    fill(i);
  }
  // Record 17 is deleted so the record dump below can check the deleted flag in rows[16].
  VEMBA_ASSERT_OK(t->goTo(17));
  VEMBA_ASSERT_OK(t->lockRecord());
  VEMBA_ASSERT_OK(t->deleteRecord());
  VEMBA_ASSERT_OK(t->close());
  // The table is closed and reopened read-only, so everything compared is read back from the
  // files.
  t = openTable(fs, path, {.clock = testClock(), .readOnly = true});
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(t->openIndex(dir.file("I" + std::to_string(i) + ".NTX"), keys).isOk());
  // verifyTable must pass on the table with all four indexes open before anything is compared with
  // Perl.
  ASSERT_TRUE(verifyTable(*t)->ok());

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(orders[i].first);
    const std::string file = dir.file("I" + std::to_string(i) + ".NTX");
    // For each index, Perl's walk must give the same record numbers in the same order as ours,
    // equal keys included.
    EXPECT_EQ(lines(run(dir, "perl", kPerlWalk, file + " " + orders[i].second)),
              recnos(t->index(i + 1)));
  }
  VEMBA_ASSERT_OK(t->setOrder(1));
  // Order 1 is I0.NTX on CODE. Perl's exact select on the same key must print the record this seek
  // stands on, followed by a single newline.
  VEMBA_ASSERT_OK(t->seek("C10350", true));
  EXPECT_EQ(run(dir, "perl", kPerlWalk, dir.file("I0.NTX") + " C C10350"),
            std::to_string(t->recNo()) + "\n");

  // Perl prints deleted records as well, so the row count must equal recCount.
  const auto rows = lines(run(dir, "perl", kPerlRecords, path));
  ASSERT_EQ(rows.size(), *t->recCount());
  // Every 97th record is compared in full: 1, 98, 195, and so on up to the last.
  for (std::uint32_t r = 1; r <= rows.size(); r += 97) {
    VEMBA_ASSERT_OK(t->goTo(r));
    std::ostringstream want;
    // Text fields are right-trimmed and the weight is streamed in the default ostream format, so
    // Perl's row must match those exact forms, for example -12.5 rather than -12.50.
    want << (*t->deleted() ? 1 : 0) << '|' << text::trimRight(fieldText(*t, "CODE")) << '|'
         << *t->number(1) << '|' << text::trimRight(fieldText(*t, "TDATE")) << '|'
         << text::trimRight(fieldText(*t, "NAME"));
    EXPECT_EQ(rows[r - 1], want.str()) << "record " << r;
  }
  // rows[16] is record 17, deleted above, so its line starts with flag 1.
  EXPECT_EQ(rows[16].substr(0, 2), "1|");
}

TEST(Interop, TablesWrittenByPythonDbfOpenHereAndBack) {
  // The interpreter is checked for being executable before the module probe runs it.
  if (::access(kPython, X_OK) != 0 || !havePythonDbf())
    GTEST_SKIP() << "python3-dbf is not installed";
  TempFolder dir;
  const std::string path = dir.file("PY.DBF");
  // Python writes 300 records: the Thai name, -12.5 and a true flag in the first, an empty date
  // and a false flag in the second, then C00003 to C00300 with dates and alternating flags.
  run(dir, kPython, R"(
import datetime, sys, dbf
t = dbf.Table(sys.argv[1], 'CODE C(6); NAME C(20); WEIGHT N(10,2); TDATE D; OK L',
              dbf_type='db3', codepage='cp874')
t.open(mode=dbf.READ_WRITE)
t.append(('C00001', 'ข้าวเปลือก', -12.5, datetime.date(2026, 3, 2), True))
t.append(('C00002', 'one', 1420.69, None, False))
for i in range(3, 301):
    t.append(('C%05d' % i, 'row %d' % i, i * 1.25, datetime.date(2026, 1, 1) + datetime.timedelta(days=i), i % 2 == 0))
t.close()
)",
      path);
  PosixFileSystem fs;
  TestKeyCompiler keys;
  {
    // The open stands on record 1, the one with the Thai name.
    auto t = openTable(fs, path);
    ASSERT_TRUE(t);
    EXPECT_EQ(*t->recCount(), 300u);
    // The character field comes back padded with spaces to its width of 20.
    EXPECT_EQ(fieldText(*t, "NAME"), text::padRight(text::th("ข้าวเปลือก"), 20));
    EXPECT_EQ(*t->number(*t->fieldIndex("WEIGHT")), -12.5);
    EXPECT_EQ(*t->date(*t->fieldIndex("TDATE")), *Date::fromYmd(2026, 3, 2));
    EXPECT_TRUE(*t->logical(*t->fieldIndex("OK")));
    // Record 2 was written with date None, which must read as the empty date.
    VEMBA_ASSERT_OK(t->skip());
    EXPECT_TRUE(t->date(*t->fieldIndex("TDATE"))->isEmpty());
    EXPECT_FALSE(*t->logical(*t->fieldIndex("OK")));
    // The index is built over a file this engine did not write. Record n has code C followed by n
    // in five digits, so seeking C00150 must land on record 150.
    ASSERT_TRUE(t->createIndex(dir.file("PY.NTX"), "CODE", keys).isOk());
    VEMBA_ASSERT_OK(t->setOrder(1));
    VEMBA_ASSERT_OK(t->seek("C00150"));
    EXPECT_EQ(t->recNo(), 150u);
    appendRecord(*t, {{"CODE", "C00301"}, {"NAME", "added here"}});
    // The appended record is locked before its weight is set.
    VEMBA_ASSERT_OK(t->lockRecord());
    VEMBA_ASSERT_OK(t->putNumber(*t->fieldIndex("WEIGHT"), -3.75));
    VEMBA_ASSERT_OK(t->close());
  }
  // Python reopens the file after our close and prints the count and the last record's code,
  // trimmed name and weight.
  const std::string back = run(dir, kPython, R"(
import sys, dbf
t = dbf.Table(sys.argv[1], codepage='cp874')
t.open()
r = t[-1]
print(len(t), r.code, r.name.strip(), r.weight)
t.close()
)",
                               path);
  // A count of 301 and a weight of -3.75 show that both the append and the later change reached
  // the file.
  EXPECT_EQ(back, "301 C00301 added here -3.75\n");
}

TEST(Interop, TablesWrittenByPerlXBaseOpenHere) {
  if (!havePerlXBase()) GTEST_SKIP() << "Perl XBase (libdbd-xbase-perl) is not installed";
  TempFolder dir;
  const std::string path = dir.file("pl.dbf");
  // Perl creates four fields and sets its records 0 and 1, which are records 1 and 2 here; the
  // second has an undefined date and a three-decimal quantity.
  run(dir, "perl", R"(
use XBase;
my $t = XBase->create(name => $ARGV[0], field_names => ['CODE', 'QTY', 'DAY', 'OK'],
  field_types => ['C', 'N', 'D', 'L'], field_lengths => [6, 8, 8, 1], field_decimals => [0, 3, 0, 0])
  or die XBase->errstr;
$t->set_record(0, 'P1', -1.5, '20260302', 1);
$t->set_record(1, 'P2', 1234.567, undef, 0);
$t->close;
)",
      path);
  PosixFileSystem fs;
  auto t = openTable(fs, path);
  ASSERT_TRUE(t);
  EXPECT_EQ(*t->recCount(), 2u);
  // The value P1 comes back padded to the field width of 6.
  EXPECT_EQ(fieldText(*t, "CODE"), "P1    ");
  EXPECT_EQ(*t->number(1), -1.5);
  EXPECT_EQ(*t->date(2), *Date::fromYmd(2026, 3, 2));
  EXPECT_TRUE(*t->logical(3));
  VEMBA_ASSERT_OK(t->skip());
  // EXPECT_DOUBLE_EQ is used because 1234.567 has no exact binary value.
  EXPECT_DOUBLE_EQ(*t->number(1), 1234.567);
  // The date Perl left undefined must read as the empty date.
  EXPECT_TRUE(t->date(2)->isEmpty());
  EXPECT_FALSE(*t->logical(3));
  // Record 3 is added here; Perl's dump must then show three rows, the third not deleted and coded
  // P3.
  appendRecord(*t, {{"CODE", "P3"}});
  VEMBA_ASSERT_OK(t->close());
  const auto rows = lines(run(dir, "perl", kPerlRecords, path));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].substr(0, 5), "0|P3|");
}

}  // namespace
}  // namespace vemba::storage
