// Tables on disk: layout, typed values, navigation in physical order, locks between two
// opens, delete marks, pack and zap, and what a crash can leave behind.

#include <fstream>
#include <iterator>

#include "StorageTest.h"
#include "storage/FieldCodec.h"
#include "storage/Verify.h"

namespace vemba::storage {
namespace {

using namespace vemba::testing;

// Returns the whole file as raw bytes, so the tests can check the layout byte by byte.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file's contents with the given bytes; the tests use it to plant damaged headers and
// tails before an open.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

TEST(DbfTable, WritesThePublishedLayoutAndReadsTypedValuesBack) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("W.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, weighingFields(), testClock()));
  {
    auto t = openTable(fs, path);
    ASSERT_TRUE(t);
    VEMBA_ASSERT_OK(t->append());
    VEMBA_ASSERT_OK(t->putText(*t->fieldIndex("ticket"), "000123"));
    VEMBA_ASSERT_OK(t->putDate(*t->fieldIndex("DAYIN"), *Date::fromYmd(2026, 3, 2)));
    VEMBA_ASSERT_OK(t->putText(*t->fieldIndex("TRUCK"), "80-1234"));
    VEMBA_ASSERT_OK(t->putNumber(*t->fieldIndex("WEIGHT"), -12.5));
    VEMBA_ASSERT_OK(t->putLogical(*t->fieldIndex("PAID"), true));
    VEMBA_ASSERT_OK(t->commit());
    VEMBA_ASSERT_OK(t->close());
  }
  const std::string bytes = readFile(path);
  const std::size_t fields = weighingFields().size();
  // The header is one 32-byte block plus one 32-byte descriptor per field, then two terminator
  // bytes; for example, a table of one field has 32*2+2 = 66 bytes, the length the later tests
  // use.
  const std::size_t headerLength = 32 * (fields + 1) + 2;
  // Starts at 1 for the deletion flag byte in front of each record; each field then adds its own
  // width.
  std::size_t recordLength = 1;
  for (const auto& f : weighingFields()) recordLength += f.length;
  // The file must be exactly the header, one record and one end-marker byte.
  ASSERT_EQ(bytes.size(), headerLength + recordLength + 1);
  EXPECT_EQ(bytes[0], '\x03');
  // Bytes 8 and 9 hold the header length with the low byte first.
  EXPECT_EQ(static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8,
            headerLength);
  EXPECT_EQ(bytes[4], 1);  // record count
  // The header ends with the two terminator bytes, 0x0D and 0x00.
  EXPECT_EQ(bytes.substr(headerLength - 2, 2), std::string("\x0D\x00", 2));
  EXPECT_EQ(bytes.back(), '\x1A');
  // The record begins with a blank deletion flag, followed by the first field's text.
  EXPECT_EQ(bytes.substr(headerLength, 7), " 000123");

  auto t = openTable(fs, path, {.clock = testClock(), .readOnly = true});
  ASSERT_TRUE(t);
  // Text reads back padded with spaces to the field's width of 10.
  EXPECT_EQ(fieldText(*t, "TRUCK"), "80-1234   ");
  EXPECT_EQ(*t->number(*t->fieldIndex("WEIGHT")), -12.5);
  // Numbers are stored right-aligned with fixed decimals: -12.5 in a 10,2 field becomes "
  // -12.50".
  EXPECT_EQ(fieldText(*t, "WEIGHT"), "    -12.50");
  EXPECT_EQ(*t->date(*t->fieldIndex("DAYIN")), *Date::fromYmd(2026, 3, 2));
  // DAYOUT was never written, so it reads as an empty date rather than an error.
  EXPECT_TRUE(t->date(*t->fieldIndex("DAYOUT"))->isEmpty());
  EXPECT_TRUE(*t->logical(*t->fieldIndex("PAID")));
  EXPECT_FALSE(t->number(*t->fieldIndex("TRUCK")).isOk());  // a text field is not a number
}

TEST(DbfTable, FindsFieldsByNameWhateverTheirPosition) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("c.dbf");
  // Both field names are given in mixed case.
  VEMBA_ASSERT_OK(
      Table::create(fs, path, {{"name", 'C', 20, 0}, {"Code", 'C', 6, 0}}, testClock()));
  auto t = openTable(fs, path);
  // The names here are upper case; the lookup ignores case, so "code" finds index 1, the second
  // field.
  appendRecord(*t, {{"CODE", "C00001"}, {"NAME", "first"}});
  EXPECT_EQ(t->fieldIndex("code"), 1);
  EXPECT_EQ(fieldText(*t, "Code"), "C00001");
  // An unknown name gives an empty optional, not an error.
  EXPECT_FALSE(t->fieldIndex("PRICE").has_value());
}

TEST(DbfTable, NumbersFitTheirFieldOrAreRefused) {
  struct Case {
    int width, decimals;
    double value;
    const char* expected;  // null: refused
  };
  // Worked cases: 2.675 is expected as 2.68 and -2.675 as -2.68; -0.001 becomes 0.00 with no minus
  // sign; 2.5 with no decimals becomes 3. 99.995 in 5,2 rounds to 100.00, which needs six
  // characters, so it is refused, and -100 needs four characters in a width of 3.
  const Case cases[] = {
      {10, 2, -12.5, "    -12.50"},  {10, 2, 1420.69, "   1420.69"}, {10, 2, 0, "      0.00"},
      {10, 2, -0.001, "      0.00"}, {10, 2, 2.675, "      2.68"},   {10, 2, -2.675, "     -2.68"},
      {5, 0, 99999, "99999"},        {5, 0, 100000, nullptr},        {5, 0, 2.5, "    3"},
      {5, 2, 99.99, "99.99"},        {5, 2, 99.995, nullptr},        {3, 0, -99, "-99"},
      {3, 0, -100, nullptr},         {10, 0, 1e300, nullptr},
  };
  for (const Case& c : cases) {
    auto text = codec::numberText(c.value, c.width, c.decimals);
    if (c.expected == nullptr) {
      EXPECT_FALSE(text.isOk()) << c.value << " in " << c.width << "," << c.decimals;
    } else {
      ASSERT_TRUE(text.isOk()) << c.value;
      EXPECT_EQ(*text, c.expected) << c.value;
    }
  }

  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("N.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"QTY", 'N', 5, 0}}, testClock()));
  auto t = openTable(fs, path);
  VEMBA_ASSERT_OK(t->append());
  VEMBA_ASSERT_OK(t->putNumber(0, 42));
  // The refused write returns Invalid and leaves the field as it was, as the next check shows.
  const Status overflow = t->putNumber(0, 123456);
  EXPECT_EQ(overflow.code(), StatusCode::Invalid);
  EXPECT_EQ(fieldText(*t, "QTY"), "   42");  // the field keeps its value
}

// Navigation in physical order on a table of three records (or none).
TEST(DbfTable, NavigatesInPhysicalOrderWithBofEofAndTheBlankRecord) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("N.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 3, 0}}, testClock()));
  auto t = openTable(fs, path);
  // After these appends, the record pointer stands on the last record, so the first step moves it.
  for (const char* code : {"AAA", "BBB", "CCC"}) appendRecord(*t, {{"CODE", code}});

  enum Op { Top, Bottom, Next, Prev, Skip0, Go };
  struct Step {
    Op op;
    std::uint32_t arg;
    std::uint32_t recno;
    bool bof, eof;
    const char* code;
  };
  // Prev from record 1 stays on 1 and sets bof. Next past the last record moves to the blank
  // record 4 with eof, and further Next or skip(0) stays there. goTo with 9 or 0 also lands on the
  // blank record. Prev from the blank record comes back to the last record.
  const Step steps[] = {
      {Top, 0, 1, false, false, "AAA"},  {Prev, 0, 1, true, false, "AAA"},
      {Next, 0, 2, false, false, "BBB"}, {Bottom, 0, 3, false, false, "CCC"},
      {Next, 0, 4, false, true, "   "},  {Next, 0, 4, false, true, "   "},
      {Skip0, 0, 4, false, true, "   "}, {Prev, 0, 3, false, false, "CCC"},
      {Go, 2, 2, false, false, "BBB"},   {Go, 9, 4, false, true, "   "},
      {Go, 0, 4, false, true, "   "},    {Prev, 0, 3, false, false, "CCC"},
  };
  int i = 0;
  for (const Step& s : steps) {
    switch (s.op) {
      case Top:
        VEMBA_ASSERT_OK(t->goTop());
        break;
      case Bottom:
        VEMBA_ASSERT_OK(t->goBottom());
        break;
      case Next:
        VEMBA_ASSERT_OK(t->skip(1));
        break;
      case Prev:
        VEMBA_ASSERT_OK(t->skip(-1));
        break;
      case Skip0:
        VEMBA_ASSERT_OK(t->skip(0));
        break;
      case Go:
        VEMBA_ASSERT_OK(t->goTo(s.arg));
        break;
    }
    // The step number is attached to each failure, so a mismatch points to its row in the table.
    EXPECT_EQ(t->recNo(), s.recno) << "step " << i;
    EXPECT_EQ(t->bof(), s.bof) << "step " << i;
    EXPECT_EQ(t->eof(), s.eof) << "step " << i;
    EXPECT_EQ(fieldText(*t, "CODE"), s.code) << "step " << i;
    ++i;
  }
  // The blank record cannot be changed.
  EXPECT_EQ(t->putText(0, "X").code(), StatusCode::Invalid);

  // On a table with no records, the first position, goBottom and then skip(-1) all leave recNo at
  // 1 with both bof and eof set.
  const std::string emptyPath = dir.file("E.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, emptyPath, {{"CODE", 'C', 3, 0}}, testClock()));
  auto e = openTable(fs, emptyPath);
  for (int k = 0; k < 3; ++k) {
    if (k == 1) VEMBA_ASSERT_OK(e->goBottom());
    if (k == 2) VEMBA_ASSERT_OK(e->skip(-1));
    EXPECT_TRUE(e->bof());
    EXPECT_TRUE(e->eof());
    EXPECT_EQ(e->recNo(), 1u);
  }
}

TEST(DbfTable, TheBlankRecordPastTheEndReadsEmpty) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("W.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, weighingFields(), testClock()));
  auto t = openTable(fs, path);
  // The real record has PAID set to T, so the false value read below comes from the blank record
  // and not from the data.
  appendRecord(*t, {{"TICKET", "000001"}, {"PAID", "T"}});
  VEMBA_ASSERT_OK(t->goBottom());
  VEMBA_ASSERT_OK(t->skip(1));
  ASSERT_TRUE(t->eof());
  EXPECT_EQ(fieldText(*t, "TICKET"), "      ");
  EXPECT_EQ(*t->number(*t->fieldIndex("WEIGHT")), 0);
  EXPECT_TRUE(t->date(*t->fieldIndex("DAYIN"))->isEmpty());
  EXPECT_FALSE(*t->logical(*t->fieldIndex("PAID")));
  EXPECT_FALSE(*t->deleted());
}

TEST(DbfTable, TwoOpensInOneProcessConflictAsTwoStations) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("L.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 3, 0}}, testClock()));
  {
    // An exclusive open makes any other open Busy, even within the same process; it ends with this
    // scope.
    auto exclusive = openTable(fs, path, {.clock = testClock(), .exclusive = true});
    EXPECT_EQ(Table::open(fs, path, {.clock = testClock()}).status().code(), StatusCode::Busy);
  }
  // Two shared opens can coexist, but together they block an exclusive open.
  auto a = openTable(fs, path);
  auto b = openTable(fs, path);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(Table::open(fs, path, {.clock = testClock(), .exclusive = true}).status().code(),
            StatusCode::Busy);
  for (int i = 0; i < 3; ++i) appendRecord(*a, {{"CODE", "R" + std::to_string(i + 1)}});

  VEMBA_ASSERT_OK(a->goTo(2));
  // a's lock on record 2 makes b's lock on the same record Busy, while record 3 is still free for
  // b.
  VEMBA_ASSERT_OK(a->lockRecord());
  VEMBA_ASSERT_OK(b->goTo(2));
  EXPECT_EQ(b->lockRecord().code(), StatusCode::Busy);
  EXPECT_EQ(b->putText(0, "XX").code(), StatusCode::Invalid);  // no lock, no change
  VEMBA_ASSERT_OK(b->goTo(3));
  VEMBA_EXPECT_OK(b->lockRecord());
  EXPECT_EQ(a->lockFile().code(), StatusCode::Busy);  // b holds record 3
  VEMBA_ASSERT_OK(b->unlock());
  EXPECT_EQ(b->lockFile().code(), StatusCode::Busy);  // a holds record 2
  // a still holds the lock on record 2, so it may change that record.
  VEMBA_ASSERT_OK(a->putText(0, "NEW"));
  VEMBA_ASSERT_OK(a->unlock());
  // The file lock succeeds only once neither open holds a record lock.
  VEMBA_ASSERT_OK(b->lockFile());
  EXPECT_EQ(a->append().code(), StatusCode::Busy);  // the new record lies in b's file lock
  VEMBA_ASSERT_OK(b->goTo(2));
  // b reads the record from the file, so it sees the NEW that a wrote.
  EXPECT_EQ(fieldText(*b, "CODE"), "NEW");
  VEMBA_ASSERT_OK(b->unlock());
  VEMBA_ASSERT_OK(a->append());
  EXPECT_EQ(a->recNo(), 4u);
  EXPECT_EQ(*b->recCount(), 4u);  // counted from the file, not from b's header copy
  // A table in use is not emptied by creating it anew.
  EXPECT_EQ(Table::create(fs, path, {{"CODE", 'C', 3, 0}}, testClock(), true).code(),
            StatusCode::Busy);
  a.reset();
  b.reset();
  // Once both opens are gone, create with true as its last argument succeeds and empties the
  // table.
  VEMBA_EXPECT_OK(Table::create(fs, path, {{"CODE", 'C', 3, 0}}, testClock(), true));
  EXPECT_EQ(*openTable(fs, path)->recCount(), 0u);
}

TEST(DbfTable, DeleteMarksStayVisibleUntilPack) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("P.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 3, 0}}, testClock()));
  auto t = openTable(fs, path, {.clock = testClock(), .exclusive = true});
  for (int i = 1; i <= 5; ++i) appendRecord(*t, {{"CODE", "R" + std::to_string(i)}});
  for (std::uint32_t r : {2u, 4u}) {
    VEMBA_ASSERT_OK(t->goTo(r));
    VEMBA_ASSERT_OK(t->deleteRecord());
  }
  VEMBA_ASSERT_OK(t->goTo(5));
  // recall clears the mark on record 5 again, so only records 2 and 4 are dropped by the pack.
  VEMBA_ASSERT_OK(t->deleteRecord());
  VEMBA_ASSERT_OK(t->recall());
  VEMBA_ASSERT_OK(t->goTo(2));
  // Until the pack, a marked record keeps its data and still counts toward recCount.
  EXPECT_TRUE(*t->deleted());
  EXPECT_EQ(fieldText(*t, "CODE"), "R2 ");
  EXPECT_EQ(*t->recCount(), 5u);
  VEMBA_ASSERT_OK(t->pack());
  EXPECT_EQ(walkField(*t, "CODE"), (std::vector<std::string>{"R1 ", "R3 ", "R5 "}));
  // After zap, no records are left and the table stands at both bof and eof.
  VEMBA_ASSERT_OK(t->zap());
  EXPECT_EQ(*t->recCount(), 0u);
  EXPECT_TRUE(t->eof() && t->bof());
}

TEST(DbfTable, OpensEveryWholeRecordWhenTheHeaderLagsOrTheTailIsTorn) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("C.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 4, 0}}, testClock()));
  {
    auto t = openTable(fs, path);
    for (int i = 1; i <= 3; ++i) appendRecord(*t, {{"CODE", "R" + std::to_string(i)}});
  }
  const std::string whole = readFile(path);  // header, 3 records of 5 bytes, 0x1A
  // Worked sizes: one 4-wide field gives a header of 32*2+2 = 66 bytes, and each record takes 1
  // flag byte plus 4 bytes = 5.
  const std::size_t headerLength = 32 * 2 + 2;
  struct Case {
    const char* what;
    std::string bytes;
    std::uint32_t count;
  };
  std::string lagging = whole;
  lagging[4] = 1;  // the header says one record
  std::string claimsMore = whole;
  claimsMore[4] = 9;
  // The end marker is dropped and only three bytes of a fourth record follow.
  std::string partial = whole.substr(0, whole.size() - 1) + " R4";  // a record cut short
  // Five zero bytes stand where a fourth record would be.
  std::string zeroed = whole.substr(0, whole.size() - 1) + std::string(5, '\0');
  // In every case the count comes from the whole, real records in the file, which is 3, not from
  // header byte 4.
  const Case cases[] = {
      {"header lags", lagging, 3},
      {"header claims more", claimsMore, 3},
      {"torn last record", partial, 3},
      {"last record never written", zeroed, 3},
  };
  for (const Case& c : cases) {
    writeFile(path, c.bytes);
    auto t = openTable(fs, path);
    ASSERT_TRUE(t) << c.what;
    EXPECT_EQ(*t->recCount(), c.count) << c.what;
    VEMBA_ASSERT_OK(t->goBottom());
    EXPECT_EQ(fieldText(*t, "CODE"), "R3  ") << c.what;
    appendRecord(*t, {{"CODE", "NEW"}});  // goes where the torn record was
    EXPECT_EQ(t->recNo(), 4u) << c.what;
    VEMBA_ASSERT_OK(t->close());
    const std::string after = readFile(path);
    // After the close, the file holds the header, exactly four records and the end marker: 66 + 20
    // + 1 = 87 bytes.
    EXPECT_EQ(after.size(), headerLength + 4 * 5 + 1) << c.what;
    // NEW lands at offset 66 + 15, the fourth record's slot, with its blank flag.
    EXPECT_EQ(after.substr(headerLength + 15, 5), " NEW ") << c.what;
  }
}

// One open's close cuts a torn tail (zero blocks of a crashed append, then a record cut
// short) off while another open, which saw the file with it, goes on to append where the
// tail was.
TEST(DbfTable, AppendsAfterAnotherOpenCutATornTail) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("T.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 4, 0}}, testClock()));
  {
    auto t = openTable(fs, path);
    for (int i = 1; i <= 3; ++i) appendRecord(*t, {{"CODE", "R" + std::to_string(i)}});
  }
  std::string bytes = readFile(path);
  // The end marker is replaced by 5000 zero bytes and a two-byte stub.
  writeFile(path, bytes.substr(0, bytes.size() - 1) + std::string(5000, '\0') + " x");
  auto a = openTable(fs, path);
  auto b = openTable(fs, path);
  // a's last record is still R3, so the zero bytes are not counted as records.
  VEMBA_ASSERT_OK(a->goBottom());
  EXPECT_EQ(fieldText(*a, "CODE"), "R3  ");
  VEMBA_ASSERT_OK(b->goTo(1));
  VEMBA_ASSERT_OK(b->lockRecord());
  VEMBA_ASSERT_OK(b->putText(0, "B1"));
  VEMBA_ASSERT_OK(b->close());  // writes the end marker and cuts the tail
  // a appends straight after R3, even though it opened the file before b cut the tail.
  appendRecord(*a, {{"CODE", "A4"}});
  VEMBA_ASSERT_OK(a->goTo(1));
  // The walk shows b's change to record 1 and A4 directly after R3.
  EXPECT_EQ(walkField(*a, "CODE"), (std::vector<std::string>{"B1  ", "R2  ", "R3  ", "A4  "}));
}

// What another writer may leave in a numeric field reads as the number at its start, and
// never as a value the formula language cannot hold.
TEST(DbfTable, ANumericFieldHoldingNoNumberReadsAsTheNumberAtItsStartOrZero) {
  // Leading digits are read and trailing junk is ignored; stars, blanks, nan, infinities and
  // values out of range such as 1e999 all read as 0.
  const struct {
    const char* bytes;
    double value;
  } cases[] = {
      {"      12.5", 12.5}, {"  12AB    ", 12}, {"**********", 0}, {"          ", 0},
      {"     -1e3 ", -1000}, {"       nan", 0}, {"      -inf", 0}, {"     1e999", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(codec::parseNumber(c.bytes), c.value) << c.bytes;
}

// Every record whose bytes are all in the file is a record, whatever its deletion flag holds:
// another station reads it as live. None is ever hidden, written over by an append or cut off
// by a close, and the verify reports the damaged flag.
TEST(DbfTable, RecordsAfterADamagedFlagAreNeverLost) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("C.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 4, 0}}, testClock()));
  {
    auto t = openTable(fs, path);
    for (int i = 1; i <= 3; ++i) appendRecord(*t, {{"CODE", "R" + std::to_string(i)}});
  }
  const std::string whole = readFile(path);
  const std::string records = whole.substr(0, whole.size() - 1);  // without the end marker
  // One 4-wide field gives a header of 32*2+2 = 66 bytes, with records of 5 bytes each.
  const std::size_t headerLength = 32 * 2 + 2;
  std::string intact;
  // Builds 1000 intact records of 5 bytes each, all with a blank flag.
  for (int i = 0; i < 1000; ++i) intact += " OLD ";
  struct Case {
    const char* what;
    std::string bytes;
    std::uint32_t count;
  };
  std::string middle = records + intact;
  // Offset headerLength+5 is the deletion flag byte of the second record.
  middle[headerLength + 5] = 'x';  // record 2
  std::string nulFlag = records + intact;
  nulFlag[headerLength + 10] = '\0';  // record 3: a zero flag, but data after it
  // The counts are 3 + 1000 = 1003 for the long tails; in the last case, one record with a '?'
  // flag follows the three, giving 4.
  const Case cases[] = {
      {"a damaged flag before 1,000 intact records", middle, 1003},
      {"a zero flag before 1,000 intact records", nulFlag, 1003},
      {"1,000 records whose flags are all damaged", records + std::string(5000, 'x'), 1003},
      {"the last record's flag damaged", records + "?OLD ", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.bytes);
    {
      auto t = openTable(fs, path);
      ASSERT_TRUE(t);
      EXPECT_EQ(*t->recCount(), c.count);
      // The verify marks the table damaged, and its first problem names the flag.
      auto report = verifyTable(*t);
      ASSERT_TRUE(report.isOk());
      EXPECT_TRUE(report->tableDamaged);
      ASSERT_FALSE(report->problems.empty());
      EXPECT_NE(report->problems[0].what.find("damaged deletion flag"), std::string::npos)
          << report->problems[0].what;
      appendRecord(*t, {{"CODE", "NEW"}});
      // The append goes after every counted record, never over one with a damaged flag.
      EXPECT_EQ(t->recNo(), c.count + 1);
      VEMBA_ASSERT_OK(t->close());
    }
    const std::string after = readFile(path);
    // For example, with a count of 1003 the file is 66 + 1004*5 + 1 = 5087 bytes.
    EXPECT_EQ(after.size(), headerLength + (c.count + 1) * 5 + 1);
    // Every byte after the header that was there before is unchanged, damaged flags included.
    EXPECT_EQ(after.substr(headerLength, c.bytes.size() - headerLength),
              c.bytes.substr(headerLength));
    EXPECT_EQ(after.substr(headerLength + c.count * 5, 5), " NEW ");
  }
}

// The records start right after the descriptors and their terminator. A header length that
// says otherwise would read every record shifted (or, checking flags, none at all), and an
// append would write over them: the open refuses the table and leaves the file as it is.
TEST(DbfTable, AHeaderLengthThatDoesNotMatchTheFieldsIsRefused) {
  TempFolder dir;
  PosixFileSystem fs;
  const std::string path = dir.file("C.DBF");
  VEMBA_ASSERT_OK(Table::create(fs, path, {{"CODE", 'C', 4, 0}}, testClock()));
  {
    auto t = openTable(fs, path);
    for (int i = 1; i <= 3; ++i) appendRecord(*t, {{"CODE", "R" + std::to_string(i)}});
  }
  const std::string whole = readFile(path);  // header length 66: 0x0D 0x00 at 64
  // Only the low byte of the header length is set; byte 9 stays 0, which is enough for lengths up
  // to 255.
  auto withLength = [](std::string bytes, int length) {
    bytes[8] = static_cast<char>(length);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Lengths 67 and 68 point past the terminator into the record data. Dropping byte 65 while
  // keeping 66 starts one byte late, and 64 would start the records on the 0x0D itself.
  const Case refused[] = {
      {"one byte too long", withLength(whole, 67)},
      {"two bytes too long", withLength(whole, 68)},
      {"one byte short of the records", withLength(whole.substr(0, 65) + whole.substr(66), 66)},
      {"ending on the terminator", withLength(whole.substr(0, 65) + whole.substr(66), 64)},
      {"far too long", withLength(whole, 200)},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    writeFile(path, c.bytes);
    // The table is refused the same way in both modes: Corrupt, with a message naming the header
    // length.
    for (const bool exclusive : {false, true}) {
      auto t = Table::open(fs, path, {.clock = testClock(), .exclusive = exclusive});
      ASSERT_FALSE(t.isOk());
      EXPECT_EQ(t.status().code(), StatusCode::Corrupt);
      EXPECT_NE(t.status().message().find("header length"), std::string::npos)
          << t.status().message();
    }
    // A refused open leaves the file exactly as it was, byte for byte.
    EXPECT_EQ(readFile(path), c.bytes);
  }
  // Both terminators other writers use still open, with every record in place.
  const std::string loneTerminator = withLength(whole.substr(0, 65) + whole.substr(66), 65);
  for (const std::string& bytes : {whole, loneTerminator}) {
    writeFile(path, bytes);
    auto t = openTable(fs, path);
    ASSERT_TRUE(t);
    // Both forms open and walk all three records in order.
    EXPECT_EQ(walkField(*t, "CODE"), (std::vector<std::string>{"R1  ", "R2  ", "R3  "}));
  }
}

}  // namespace
}  // namespace vemba::storage
