/*
 * Tests IniFile, which keeps a configuration file's text exactly as parsed and edits it one line
 * at a time. Parsing then text() must give back every input byte, including line ends of any kind,
 * a byte-order mark and Thai bytes. value, read and readInt find sections and keys regardless of
 * letter case and surrounding blanks. write replaces one value in place or inserts one line, and
 * refuses names and values that would change how the file parses. The PrivateProfile tests then
 * use the file-level calls, which must keep the file's mode and symbolic link, leave no temporary
 * file and not touch the file when nothing changes.
 */
#include "platform/IniFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "app/TestFiles.h"
#include "base/Cp874.h"

namespace vemba::platform {
namespace {

using vemba::testing::readBytes;
using vemba::testing::TempFolder;
using vemba::testing::writeBytes;

TEST(IniFile, ParsingAndWritingBackKeepsEveryByte) {
  // Each input must come back unchanged: the empty text, no final line end, CR, LF and CRLF mixed
  // with a lone CR inside a line, padded names, a comment and Thai text.
  const std::string inputs[] = {
      "",
      "no line end",
      "[Data]\r\nName=x\r\n",
      "[Data]\nName=x",
      "mixed\r\nends\nand a lone \r inside\r\n\r\n",
      "  [ Odd ]  \r\n  KEY  =  spaced value   \r\n;comment=\r\n\n\n",
      text::th("[Data]\r\nName=บริษัท ลานชั่ง\r\n"),
  };
  for (const auto& input : inputs) {
    EXPECT_EQ(IniFile::parse(input).text(), input);
  }
}

TEST(IniFile, ReadsKeysAsThePrivateProfileCallsDo) {
  const IniFile doc = IniFile::parse(
      "; a comment line\r\n"
      "Orphan=before any section\r\n"
      "[Data]\r\n"
      "Name = \" Quoted \"  \r\n"
      " KEY2=plain   \r\n"
      "Single='x'\r\n"
      "Mixed=\"x'\r\n"
      "Lone=\"\r\n"
      "Empty=\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "bare line\r\n"
      ";Hidden=no\r\n"
      "\tTabbed\t=\ttab\t\r\n"
      "[ data ]\r\n"
      "Extra=from repeat\r\n"
      "Dup=third\r\n"
      "[Other]\r\n"
      "Name=other\r\n"
      "[Broken\r\n"
      "Broken=x\r\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
  };
  // Lookup rules shown here: names ignore case and surrounding blanks or tabs; a value is trimmed
  // and then loses one pair of matching quotes, double or single, so " Quoted " keeps its inner
  // spaces while unmatched quotes stay. The first of duplicate keys wins. A repeated section
  // header, here written with blanks and lower case, is searched as the same section. Lines
  // without '=', lines starting with ';' and keys before any section are never found. An unclosed
  // "[Broken" header is ignored, so the key after it still belongs to Other.
  const Case cases[] = {
      {"DATA", "name", " Quoted "},  {"Data", "Key2", "plain"},
      {"Data", "Single", "x"},       {"Data", "Mixed", "\"x'"},
      {"Data", "Lone", "\""},        {"Data", "Empty", ""},
      {"Data", "Dup", "first"},      {"data", "Extra", "from repeat"},
      {"Data", "Tabbed", "tab"},     {"Data", "bare line", std::nullopt},
      {"Data", "Hidden", std::nullopt}, {"Data", ";Hidden", std::nullopt},
      {"", "Orphan", std::nullopt},  {"Other", "Name", "other"},
      {"Other", "Broken", "x"},      {"Missing", "Name", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(doc.value(c.section, c.key), c.expected);
  }
  // The fallback is trimmed too ("fallback  " comes back as "fallback"), and a key present with an
  // empty value returns empty rather than the fallback.
  EXPECT_EQ(doc.read("Data", "None", "fallback  "), "fallback");
  EXPECT_EQ(doc.read("Data", "Empty", "fallback"), "");
}

// Editors save a byte-order mark first and may leave a lone CR at the end: neither may hide
// the first section or stay in a value, and both are written back as they were.
TEST(IniFile, AByteOrderMarkAndALastLoneCarriageReturnAreNotPartOfTheText) {
  const std::string bom = "\xEF\xBB\xBF";
  const std::string inputs[] = {
      bom + "[Path]\r\nTable=/yard/data\r",
      bom + "[Path]\nTable=/yard/data\n",
      "[Path]\r\nTable=/yard/data\r",
  };
  for (const std::string& input : inputs) {
    IniFile doc = IniFile::parse(input);
    EXPECT_EQ(doc.value("Path", "Table"), "/yard/data");
    EXPECT_EQ(doc.text(), input);
    // Adding a key must land inside [Path] even when the mark precedes the header and the file
    // ends in a lone CR.
    ASSERT_TRUE(doc.write("Path", "Exe", "/yard/exe").isOk());
    const IniFile again = IniFile::parse(doc.text());
    EXPECT_EQ(again.value("Path", "Table"), "/yard/data");
    EXPECT_EQ(again.value("Path", "Exe"), "/yard/exe");
    // The mark is written back only when the input began with one.
    EXPECT_EQ(doc.text().rfind(bom, 0) == 0, input.rfind(bom, 0) == 0);
  }
}

TEST(IniFile, ReadsIntegersByTheirLeadingDigits) {
  // readInt skips leading blanks, takes an optional sign and then the leading digits: " 42abc"
  // gives 42 and "+3" gives 3. A value with no digits gives 0, not the default. Only a missing key
  // yields the default 5.
  const IniFile doc = IniFile::parse("[N]\r\nA= 42abc\r\nB=-7\r\nC=abc\r\nD=+3\r\n");
  EXPECT_EQ(doc.readInt("N", "A", 5), 42);
  EXPECT_EQ(doc.readInt("N", "B", 5), -7);
  EXPECT_EQ(doc.readInt("N", "C", 5), 0);
  EXPECT_EQ(doc.readInt("N", "D", 5), 3);
  EXPECT_EQ(doc.readInt("N", "Missing", 5), 5);
}

TEST(IniFile, WritesOneKeyAndLeavesEveryOtherLineAsItWas) {
  struct Case {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
  };
  // write rules by case: a replaced value keeps the key's spelling and the spaces before it but
  // loses the old trailing blanks. A new key follows the section's last key line, ahead of blank
  // lines and comments, and goes into the first of repeated sections. A new section is appended
  // after a blank line, using the file's own line end, and CRLF is used when the file has none. A
  // value the reader already returns, like "1" for "  \"1\" ", leaves the text alone.
  const Case cases[] = {
      {"value replaced in place, spelling and spacing kept", "[Data]\r\nName = Old  \r\n", "DATA",
       "NAME", "New", "[Data]\r\nName = New\r\n"},
      {"new key after the section's last key, before its blank line and comment",
       "[Data]\r\nA=1\r\n\r\n; fonts\r\n[Font]\r\nF=x\r\n", "Data", "B", "2",
       "[Data]\r\nA=1\r\nB=2\r\n\r\n; fonts\r\n[Font]\r\nF=x\r\n"},
      {"new key in a section with no keys", "[Data]\r\n[Font]\r\n", "data", "A", "1",
       "[Data]\r\nA=1\r\n[Font]\r\n"},
      {"new section at the end, LF file keeps LF", "[Data]\nA=1\n", "Font", "F", "x",
       "[Data]\nA=1\n\n[Font]\nF=x\n"},
      {"last line without a line end", "[Data]\r\nA=1", "Data", "B", "2",
       "[Data]\r\nA=1\r\nB=2\r\n"},
      {"empty file", "", "Data", "A", "1", "[Data]\r\nA=1\r\n"},
      {"a write a reader cannot tell from the present value changes nothing",
       "[Data]\r\nA =  \"1\" \r\n", "Data", "A", "1", "[Data]\r\nA =  \"1\" \r\n"},
      {"repeated section: new keys go to the first occurrence",
       "[Data]\r\nA=1\r\n[Other]\r\n[data]\r\nB=2\r\n", "Data", "C", "3",
       "[Data]\r\nA=1\r\nC=3\r\n[Other]\r\n[data]\r\nB=2\r\n"},
      {"repeated section: an existing key is changed where it is",
       "[Data]\r\nA=1\r\n[data]\r\nB=2\r\n", "Data", "B", "9",
       "[Data]\r\nA=1\r\n[data]\r\nB=9\r\n"},
      {"a key before any section is not the section's", "A=0\r\n[Data]\r\n", "Data", "A", "1",
       "A=0\r\n[Data]\r\nA=1\r\n"},
      {"an empty value is a value", "[Data]\r\n", "Data", "A", "", "[Data]\r\nA=\r\n"},
      {"Thai text is written as its bytes", "[Data]\r\nName=x\r\n", "Data", "Name",
       text::th("ลานชั่ง"), text::th("[Data]\r\nName=ลานชั่ง\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IniFile doc = IniFile::parse(c.before);
    ASSERT_TRUE(doc.write(c.section, c.key, c.value).isOk());
    EXPECT_EQ(doc.text(), c.after);
    // Each write must read back as given, including the empty value and Thai bytes.
    EXPECT_EQ(doc.value(c.section, c.key), c.value);
  }
}

TEST(IniFile, RefusesNamesAndValuesThatWouldBreakTheFile) {
  const std::string before = "[Data]\r\nA=1\r\n";
  IniFile doc = IniFile::parse(before);
  // Refused: a value with a line break, an empty key, a key holding '=', a section holding ']' and
  // a key starting with ';'. Each returns Invalid and leaves the text as it was.
  EXPECT_EQ(doc.write("Data", "A", "two\r\nlines").code(), StatusCode::Invalid);
  EXPECT_EQ(doc.write("Data", "", "x").code(), StatusCode::Invalid);
  EXPECT_EQ(doc.write("Data", "a=b", "x").code(), StatusCode::Invalid);
  EXPECT_EQ(doc.write("Da]ta", "A", "x").code(), StatusCode::Invalid);
  EXPECT_EQ(doc.write("Data", ";A", "x").code(), StatusCode::Invalid);
  EXPECT_EQ(doc.text(), before);
}

// A yard's own file: comments, blank lines, odd letter case, a section we do not know.
const char* const kYardFile =
    "; VEMBA configuration -- edited by hand\r\n"
    "[DATA]\r\n"
    "name=Yard\r\n"
    "  Branch = 001   ; not a comment, part of the value\r\n"
    "\r\n"
    "[Printer Notes]\r\n"
    "Whatever=we keep it\r\n"
    "\r\n"
    "[font]\r\n"
    "FONT0=Tahoma\r\n";

TEST(PrivateProfile, WritingAKeyKeepsTheRestOfTheFileByteForByte) {
  TempFolder dir;
  const auto file = dir / "VEMBA.INI";
  writeBytes(file, kYardFile);
  ::chmod(file.c_str(), 0640);

  // "Data" matches the existing [DATA] header and "Name" the key spelled "name". Both spellings
  // stay in the file.
  ASSERT_TRUE(writePrivateProfileString("Data", "Name", "New Yard", file).isOk());
  // Width0 goes straight after FONT0, the last key of [font], because that section ends the file.
  ASSERT_TRUE(writePrivateProfileString("Font", "Width0", "0", file).isOk());
  // An unknown section is appended after one blank line, with CRLF like the rest of the file.
  ASSERT_TRUE(writePrivateProfileString("Comm", "Stable", "3", file).isOk());

  EXPECT_EQ(readBytes(file),
            "; VEMBA configuration -- edited by hand\r\n"
            "[DATA]\r\n"
            "name=New Yard\r\n"
            "  Branch = 001   ; not a comment, part of the value\r\n"
            "\r\n"
            "[Printer Notes]\r\n"
            "Whatever=we keep it\r\n"
            "\r\n"
            "[font]\r\n"
            "FONT0=Tahoma\r\n"
            "Width0=0\r\n"
            "\r\n"
            "[Comm]\r\n"
            "Stable=3\r\n");
  // A ';' after a value is kept as part of it. Only blanks around the value are trimmed.
  EXPECT_EQ(getPrivateProfileString("data", "BRANCH", "", file),
            "001   ; not a comment, part of the value");

  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The rewritten file keeps the permission bits set before the writes.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Only the file itself is in the folder: no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(PrivateProfile, AnUnchangedWriteDoesNotRewriteTheFile) {
  TempFolder dir;
  const auto file = dir / "VEMBA.INI";
  writeBytes(file, kYardFile);
  struct stat before {}, after {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  ASSERT_TRUE(writePrivateProfileString("Data", "Name", "Yard", file).isOk());
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);  // a rewrite would have renamed a new file in
}

TEST(PrivateProfile, MissingFilesReadAsDefaultsAndAreCreatedByAWrite) {
  TempFolder dir;
  const auto file = dir / "new.ini";
  // A missing file reads as the default, and a write creates it with CRLF line ends.
  EXPECT_EQ(getPrivateProfileString("Data", "Name", "dflt", file), "dflt");
  ASSERT_TRUE(writePrivateProfileString("Data", "Name", "x", file).isOk());
  EXPECT_EQ(readBytes(file), "[Data]\r\nName=x\r\n");

  const auto inMissingFolder = dir / "no such folder" / "x.ini";
  // Folders are not created on the way: a missing parent folder fails with IoError and stays
  // missing.
  EXPECT_EQ(writePrivateProfileString("Data", "Name", "x", inMissingFolder).code(),
            StatusCode::IoError);
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder.parent_path()));
  // Loading a folder as an INI file fails with IoError.
  EXPECT_EQ(IniFile::load(dir.path()).status().code(), StatusCode::IoError);
}

TEST(PrivateProfile, AWriteThroughASymbolicLinkKeepsTheLink) {
  TempFolder dir;
  const auto real = dir / "real.ini";
  const auto link = dir / "VEMBA.INI";
  writeBytes(real, "[Data]\r\nName=x\r\n");
  std::filesystem::create_symlink(real, link);
  // The write must go to the link's target: the link stays a link and the target file holds the
  // new value.
  ASSERT_TRUE(writePrivateProfileString("Data", "Name", "y", link).isOk());
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readBytes(real), "[Data]\r\nName=y\r\n");
}

}  // namespace
}  // namespace vemba::platform
