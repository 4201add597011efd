/*
 * Tests PathResolver, which maps paths written in Windows form onto real files and folders. Such
 * paths may use backslashes, drive letters and any letter case, and they resolve against a yard
 * base folder, while drive letters map to folders under home and COM port names map to device
 * files. The Yard fixture lays out a base with names in mixed case, a home holding vemba/A, and a
 * configuration file. Its [Device] section, when present, gives drive and port mappings. When the
 * resolver is given that file, it writes each default it uses into the section so a later resolver
 * reads the same mappings back.
 */
#include "platform/PathResolver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/TestFiles.h"
#include "base/Cp874.h"
#include "platform/IniFile.h"

namespace vemba::platform {
namespace {

namespace fs = std::filesystem;
using vemba::testing::readBytes;
using vemba::testing::TempFolder;
using vemba::testing::writeBytes;

// A yard folder as it may have come over from another system: names in any letter case.
struct Yard {
  TempFolder dir;
  fs::path base = dir / "yard";
  fs::path home = dir / "home";
  fs::path config = base / "VEMBA.INI";
  Yard() {
    fs::create_directories(base / "work");
    fs::create_directories(base / "Library");
    fs::create_directories(home / "vemba" / "A");
    fs::create_directories(dir / "media" / "usb");
    writeBytes(base / "consec.DBF", "");
    writeBytes(base / "Library" / "Logo.BMP", "");
    writeBytes(base / text::toUtf8(text::th("รายงาน.TXT")), "");
    writeBytes(config, "[Path]\r\nTable=.\\\r\n");
  }
};

TEST(PathResolver, FindsWindowsStylePathsWithoutRegardToCase) {
  Yard yard;
  PathResolver paths(yard.base, yard.home, yard.config);
  struct Case {
    std::string path;
    fs::path expected;
  };
  // Relative paths resolve against the base, and either separator is accepted. An existing
  // component is matched regardless of case and returned with its spelling on disk. Components
  // that do not exist, like rep01.dbf or New\Sub, keep the spelling given. ".." is applied, so
  // WORK\..\consec.dbf is consec.DBF in the base. Drive A, with or without a backslash, maps to
  // home/vemba/A. An absolute path is matched the same way.
  const Case cases[] = {
      {".\\", yard.base},
      {".\\WORK\\", yard.base / "work"},
      {".\\WORK\\rep01.dbf", yard.base / "work" / "rep01.dbf"},  // new file: name as given
      {"CONSEC.dbf", yard.base / "consec.DBF"},
      {".\\LIBRARY\\logo.bmp", yard.base / "Library" / "Logo.BMP"},
      {"library/logo.bmp", yard.base / "Library" / "Logo.BMP"},
      {".\\New\\Sub\\x.dbf", yard.base / "New" / "Sub" / "x.dbf"},
      {"..\\home", yard.home},
      {"WORK\\..\\consec.dbf", yard.base / "consec.DBF"},
      {text::th("รายงาน.txt"), yard.base / text::toUtf8(text::th("รายงาน.TXT"))},
      {"A:\\DATA1.DBF", yard.home / "vemba" / "A" / "DATA1.DBF"},
      {"a:Data2.dbf", yard.home / "vemba" / "A" / "Data2.dbf"},
      {(yard.base / "WORK").string(), yard.base / "work"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(paths.resolve(c.path), c.expected);
  }
}

TEST(PathResolver, DrivesAndPortsComeFromTheDeviceSectionWrittenOnFirstUse) {
  Yard yard;
  writeBytes(yard.config, "[Path]\r\nTable=.\\\r\n[device]\r\nb=" +
                              (yard.dir / "media" / "usb").string() + "\r\ncom3=/dev/ttyUSB0\r\n");
  PathResolver paths(yard.base, yard.home, yard.config);

  // B comes from the file's b= entry. A has no entry and falls back to home/vemba/A.
  EXPECT_EQ(paths.resolve("B:\\DAY011.dbf"), yard.dir / "media" / "usb" / "DAY011.dbf");
  EXPECT_EQ(paths.resolve("A:\\"), yard.home / "vemba" / "A");
  EXPECT_EQ(paths.serialDevice("COM3"), "/dev/ttyUSB0");
  // With no entry, COMn defaults to /dev/ttyS followed by n - 1, and anything from ':' on, such as
  // line settings, is dropped. A /dev path passes through as it is.
  EXPECT_EQ(paths.serialDevice("COM2:9600,N,8,1"), "/dev/ttyS1");
  EXPECT_EQ(paths.serialDevice("com1"), "/dev/ttyS0");
  EXPECT_EQ(paths.serialDevice("/dev/ttyACM0"), "/dev/ttyACM0");

  // Defaults used are now in the file, for the yard to see and change; keys it had stay.
  const std::string written = readBytes(yard.config);
  // The default for A is recorded as "~/vemba/A", not as the expanded home path. The existing com3
  // line keeps its lower-case spelling.
  EXPECT_EQ(getPrivateProfileString("Device", "A", "", yard.config), "~/vemba/A");
  EXPECT_EQ(getPrivateProfileString("Device", "COM2", "", yard.config), "/dev/ttyS1");
  EXPECT_EQ(getPrivateProfileString("Device", "COM1", "", yard.config), "/dev/ttyS0");
  EXPECT_NE(written.find("com3=/dev/ttyUSB0\r\n"), std::string::npos);

  // A second resolver reads them back and changes nothing.
  PathResolver again(yard.base, yard.home, yard.config);
  EXPECT_EQ(again.resolve("A:\\"), yard.home / "vemba" / "A");
  EXPECT_EQ(again.serialDevice("COM2"), "/dev/ttyS1");
  // Every mapping is now in the file, so the second resolver writes nothing and the bytes stay the
  // same.
  EXPECT_EQ(readBytes(yard.config), written);
}

TEST(PathResolver, WithoutADeviceFileDefaultsAreUsedAndNothingIsWritten) {
  Yard yard;
  // Without a configuration path the defaults still apply, and a lower-case drive letter gets an
  // upper-case folder name.
  PathResolver paths(yard.base, yard.home);
  EXPECT_EQ(paths.driveFolder('c'), yard.home / "vemba" / "C");
  EXPECT_EQ(paths.serialDevice("COM4"), "/dev/ttyS3");
  EXPECT_EQ(readBytes(yard.config), "[Path]\r\nTable=.\\\r\n");
}

// A folder setting names the same folder with or without its closing separator.
TEST(PathResolver, JoinsAFolderSettingAndANameOneWay) {
  // join adds a backslash between folder and name unless the folder already ends in a separator or
  // a drive colon. An empty folder gives the name alone.
  const struct {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/yard/data", "Farmer.DBF", "/yard/data\\Farmer.DBF"},
      {"/yard/data/", "Farmer.DBF", "/yard/data/Farmer.DBF"},
      {".\\", "sounds", ".\\sounds"},
      {"WORK", "library\\logo.bmp", "WORK\\library\\logo.bmp"},
      {"A:", "Data1.dbf", "A:Data1.dbf"},
      {"", "VEMBA.INI", "VEMBA.INI"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PathResolver::join(c.folder, c.name), c.joined) << c.folder;
  }
  TempFolder base;
  std::filesystem::create_directories(base / "data");
  PathResolver paths(base.path(), base.path());
  // A path joined with a backslash must resolve to the same place as one written with a slash.
  EXPECT_EQ(paths.resolve(PathResolver::join((base / "data").string(), "X.DBF")),
            paths.resolve((base / "data").string() + "/X.DBF"));
}

}  // namespace
}  // namespace vemba::platform
