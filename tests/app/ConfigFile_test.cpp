/*
 * Checks how ConfigFile reads, writes and buffers keys in an INI file, and compares exact file
 * bytes, CRLF line ends included. GET takes its type from the fallback. When the key is missing,
 * GET writes the fallback back; when the key is present, the stored text is left as it is. SET
 * writes values as text, with dates as dd/mm/yyyy and logicals as .T./.F. holdWrites must come
 * before releaseWrites. Held keys reach the disk only at release, and they are merged into
 * whatever the file holds by then. Each test works in its own TempFolder, so no file is shared
 * between cases.
 */
#include "app/ConfigFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/TestFiles.h"

namespace vemba::app {
namespace {

using vemba::testing::readBytes;
using vemba::testing::TempFolder;
using vemba::testing::writeBytes;

// Dereferences the optional from Date::fromYmd without a check, so only real calendar dates may be
// passed; day(2026, 3, 2) is 2 March and is written as 02/03/2026.
Date day(int y, int m, int d) { return *Date::fromYmd(y, m, d); }

// The fallback's type decides how the stored text is parsed. For example, with an int64 default, "
// 12.9abc" gives 12 and "abc" gives 0. A logical is true only for ".T.", whatever the default is.
// A date that does not parse gives an empty Date().
TEST(ConfigFile, GetIsTypedByItsDefaultAndWritesTheDefaultBack) {
  struct Case {
    const char* name;
    std::string before;  // the file's [S] K line, or "" for no file
    ConfigValue fallback;
    ConfigValue expected;
    std::string after;
  };
  const Case cases[] = {
      {"missing text key", "", std::string("abc"), std::string("abc"), "[S]\r\nK=abc\r\n"},
      {"text key of another value", "[S]\r\nK= other \r\n", std::string("abc"),
       std::string("other"), "[S]\r\nK= other \r\n"},
      {"text key holding the default", "[S]\r\nk = abc\r\n", std::string("abc"),
       std::string("abc"), "[S]\r\nk = abc\r\n"},
      {"missing number key", "", std::int64_t{7}, std::int64_t{7}, "[S]\r\nK=7\r\n"},
      {"number read as an integer", "[S]\r\nK= 12.9abc\r\n", std::int64_t{7}, std::int64_t{12},
       "[S]\r\nK= 12.9abc\r\n"},
      {"number that is no number", "[S]\r\nK=abc\r\n", std::int64_t{7}, std::int64_t{0},
       "[S]\r\nK=abc\r\n"},
      {"missing date key", "", day(2026, 3, 2), day(2026, 3, 2), "[S]\r\nK=02/03/2026\r\n"},
      {"date of another spelling is read, not rewritten", "[S]\r\nK=2/3/2026\r\n",
       day(2026, 3, 2), day(2026, 3, 2), "[S]\r\nK=2/3/2026\r\n"},
      {"date that is no date", "[S]\r\nK=soon\r\n", day(2026, 3, 2), Date(),
       "[S]\r\nK=soon\r\n"},
      {"missing logical key", "", true, true, "[S]\r\nK=.T.\r\n"},
      {"logical true only for .T.", "[S]\r\nK=T\r\n", true, false, "[S]\r\nK=T\r\n"},
      {"logical .T. with a false default", "[S]\r\nK=.T.\r\n", false, true, "[S]\r\nK=.T.\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const auto path = dir / "VEMBA.INI";
    // An empty before means no file is created, so the constructor sees a path that does not exist
    // yet.
    if (!c.before.empty()) writeBytes(path, c.before);
    ConfigFile file(path);
    EXPECT_EQ(file.GET("S", "K", c.fallback), c.expected);
    // Present keys keep their own spacing, letter case and spelling, so the bytes are unchanged;
    // only a missing key adds a section and line.
    EXPECT_EQ(readBytes(path), c.after);
    EXPECT_TRUE(file.writeStatus().isOk());
  }
}

// With std::nullopt as the fallback, the fourth argument serves as the default: it is returned and
// written back as K=300.
TEST(ConfigFile, WithoutADefaultTheCurrentValueTakesItsPlace) {
  TempFolder dir;
  ConfigFile file(dir / "x.ini");
  EXPECT_EQ(file.GET("S", "K", std::nullopt, std::int64_t{300}), ConfigValue(std::int64_t{300}));
  EXPECT_EQ(readBytes(file.path()), "[S]\r\nK=300\r\n");
}

// The sections appear in the order they were first written, with a blank CRLF line between them;
// false is stored as .F.
TEST(ConfigFile, SetWritesTheValueAsText) {
  TempFolder dir;
  ConfigFile file(dir / "x.ini");
  ASSERT_TRUE(file.SET("Date", "Lock", day(2026, 1, 15)).isOk());
  ASSERT_TRUE(file.SET("Misc", "Sound", "N").isOk());
  ASSERT_TRUE(file.SET("Misc", "Flag", false).isOk());
  EXPECT_EQ(readBytes(file.path()),
            "[Date]\r\nLock=15/01/2026\r\n\r\n[Misc]\r\nSound=N\r\nFlag=.F.\r\n");
}

// Only the presence of a full stop anywhere in the path is tested, not where it falls or what
// follows it.
TEST(ConfigFile, AppendsIniOnlyToANameWithoutAFullStop) {
  const std::pair<const char*, const char*> cases[] = {
      {"VEMBA", "VEMBA.ini"},
      {"yard.cfg", "yard.cfg"},
      {"C:\\YARD\\VEMBA", "C:\\YARD\\VEMBA.ini"},
      {".\\VEMBA", ".\\VEMBA"},  // the full stop of ".\" counts: the rule looks at the whole path
  };
  for (const auto& [given, expected] : cases) {
    EXPECT_EQ(ConfigFile::withIniExtension(given), expected) << given;
  }
}

// While writes are held, a missing key's default (Sound=Y) and a SET stay in memory and are
// returned by later GETs. releaseWrites then merges them into the file as it stands at that
// moment, so the Active date written directly in between survives.
TEST(ConfigFile, HeldWritesReachTheDiskTogetherWithoutUndoingOtherWriters) {
  TempFolder dir;
  const auto path = dir / "VEMBA.INI";
  writeBytes(path, "[Date]\r\nActive=01/03/2026\r\n");
  ConfigFile file(path);
  file.holdWrites();
  EXPECT_EQ(file.GET("Misc", "Sound", std::string("Y")), ConfigValue(std::string("Y")));
  ASSERT_TRUE(file.SET("Misc", "Audit", "N").isOk());
  EXPECT_EQ(file.GET("Misc", "Audit", std::string("Y")), ConfigValue(std::string("N")));
  // Nothing written yet; meanwhile another part of the program writes one key directly.
  EXPECT_EQ(readBytes(path), "[Date]\r\nActive=01/03/2026\r\n");
  ASSERT_TRUE(WRITEPPROSTRING("Date", "Active", "20/02/2026", path).isOk());
  ASSERT_TRUE(file.releaseWrites().isOk());
  EXPECT_EQ(readBytes(path), "[Date]\r\nActive=20/02/2026\r\n\r\n[Misc]\r\nSound=Y\r\nAudit=N\r\n");
}

// A directory at the path makes reading fail. GET still returns the fallback, the failure is kept
// as IoError, and nothing replaces the directory.
TEST(ConfigFile, AFileThatCannotBeReadGivesDefaultsAndIsNeverWrittenOver) {
  TempFolder dir;
  const auto path = dir / "VEMBA.INI";
  std::filesystem::create_directory(path);  // something that is there but cannot be read
  ConfigFile file(path);
  EXPECT_EQ(file.GET("Misc", "Sound", std::string("Y")), ConfigValue(std::string("Y")));
  EXPECT_EQ(file.writeStatus().code(), StatusCode::IoError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The section and key match without regard to letter case ("name" finds [Name]), and a missing key
// returns its default without adding it to the file.
TEST(ConfigFile, SingleKeyCallsDoNotWriteDefaultsBack) {
  TempFolder dir;
  const auto path = dir / "VEMBA.INI";
  writeBytes(path, "[Name]\r\nRemark11=Moisture\r\n");
  EXPECT_EQ(GETPVPROFSTRING("name", "REMARK11", "x", path), "Moisture");
  EXPECT_EQ(GETPVPROFSTRING("Variable", "Var11", "", path), "");
  EXPECT_EQ(readBytes(path), "[Name]\r\nRemark11=Moisture\r\n");
}

}  // namespace
}  // namespace vemba::app
