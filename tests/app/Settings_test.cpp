#include "app/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Configuration.h"
#include "app/SettingKeys.h"
#include "app/TestFiles.h"
#include "base/Cp874.h"
#include "platform/IniFile.h"

namespace vemba::app {
namespace {

using vemba::testing::readBytes;
using vemba::testing::TempFolder;
using vemba::testing::writeBytes;

const Date kToday = *Date::fromYmd(2026, 3, 2);

// The file a first run leaves, shown in UTF-8 with LF for reading; stored as CP874 and CRLF.
const char* const kFirstRun = R"([Data]
Name=บริษัท ลานชั่งตัวอย่าง จำกัด
Address1=เลขที่ 99 หมู่ 1 ถนนพหลโยธิน
Address2=ตำบลนครสวรรค์ตก อำเภอเมืองนครสวรรค์
Address3=จังหวัดนครสวรรค์ 60000
Tax ID=000000000
Branch=000

[Font]
Font0=MS Sans Serif
Width0=0
Height0=-10
Font1=EucrosiaUPC
Font2=EucrosiaUPC
Font3=EucrosiaUPC
Width1=0
Width2=0
Width3=0
Height1=-10
Height2=-10
Height3=-10
Font4=EucrosiaUPC
Font5=EucrosiaUPC
Font6=EucrosiaUPC
Width4=8
Width5=16
Width6=24
Height4=30
Height5=50
Height6=80
Pen1=1
Pen2=3
Pen3=6
Ratio=1

[Path]
Table=.\
Exe=.\
BackUp=A:\
Work=.\WORK\

[Comm]
Port#1=09600,E,7,1,002,005,005
Port#2=09600,E,7,1,002,005,005
Port#3=09600,E,7,1,002,005,005
Port#4=09600,E,7,1,002,005,005
Default=1
Modem=COM2:9600,N,8,1
Connect=COM2:9600,N,8,1
I/O=640
Out#1=002
Out#2=001
Reset=000
Mode=130
LPT=111
Feed=5
W.Read=1
Minus=0
Stable=3
Timer=300
StatBit=3
Zero=0
ZeroA=0

[Misc]
Sound=Y
PageL=60
Audit=N
Printer=Y
Factor=2.0
Server=Y
User=VEMBA84
Decimal=2
PrcDec=3
TimeCut=24:00:00
Track=0
Fact=0

[Calc]
Service=0.1
Calc=S
Level1=100000
Level2=200000
Level3=500000
Level4=1000000
Rate1=0.1
Rate2=0.2
Rate3=0.3
Rate4=0.4
Rate5=0.5
Price=4500
Decimal=Y
Calc.Ser=1
I/O.Ser=0

[Format]
Price=999,999,999.999
Adj_W=999,999,999.999
Adj_M=999,999,999.999
Move=999,999,999.999
Scale=999,999,999.999
Qty=999,999,999.999
Amount=999,999,999.999
Total=999,999,999.999

[Date]
Lock=02/03/2026
Active=02/03/2026
)";

std::string asShown(const std::string& cp874) {
  std::string out;
  for (char c : text::toUtf8(cp874)) {
    if (c != '\r') out += c;
  }
  return out;
}

TEST(Settings, AFirstRunWritesEveryKeyWithItsDefaultAndASecondRunNothing) {
  TempFolder dir;
  ConfigFile file(dir / "VEMBA.INI");
  const Settings s = readSettings(file, kToday);
  ASSERT_TRUE(file.writeStatus().isOk());
  const std::string created = readBytes(file.path());
  EXPECT_EQ(asShown(created), kFirstRun);
  EXPECT_EQ(created.find("\n"), created.find("\r\n") + 1);  // CRLF line ends

  EXPECT_EQ(s.CHLINE, text::th("บริษัท ลานชั่งตัวอย่าง จำกัด"));
  EXPECT_EQ(s.CDRV4, ".\\WORK\\");
  EXPECT_EQ(s.CPRNFAC, 2.0);
  EXPECT_EQ(s.CVARPRC, 4500.0);
  EXPECT_EQ(s.CINT_R3, 0.3);
  EXPECT_EQ(s.CHEIGHT1, "-16");  // the font check raises the default -10 in memory
  EXPECT_EQ(s.CLOCKAC, kToday);
  EXPECT_EQ(s.CLASTAC, kToday);

  struct stat before {}, after {};
  ASSERT_EQ(::stat(file.path().c_str(), &before), 0);
  ConfigFile again(file.path());
  readSettings(again, *Date::fromYmd(2026, 3, 9));
  ASSERT_EQ(::stat(file.path().c_str(), &after), 0);
  EXPECT_EQ(readBytes(file.path()), created);
  EXPECT_EQ(before.st_ino, after.st_ino);  // not even rewritten
}

TEST(Settings, StartUpAddsMissingKeysToAYardsOwnFileAndKeepsEverythingElse) {
  TempFolder dir;
  const auto path = dir / "VEMBA.INI";
  const std::string yard =
      "; written by hand\r\n"
      "[DATA]\r\n"
      "NAME = Our Yard\r\n"
      "\r\n"
      "[Printer notes]\r\n"
      "Ribbon=black ; changed monthly\r\n"
      "[misc]\r\n"
      "sound=N\r\n";
  writeBytes(path, yard);
  ConfigFile file(path);
  const Settings s = readSettings(file, kToday);
  EXPECT_EQ(s.CHLINE, "Our Yard");
  EXPECT_EQ(s.CSYSSOUND, "N");

  const std::string after = readBytes(path);
  // The yard's lines come first and unchanged; the missing [Data] keys join its section.
  EXPECT_EQ(after.rfind("; written by hand\r\n[DATA]\r\nNAME = Our Yard\r\nAddress1=", 0), 0u);
  EXPECT_NE(after.find("Branch=000\r\n\r\n[Printer notes]\r\nRibbon=black ; changed monthly\r\n"
                       "[misc]\r\nsound=N\r\nPageL=60\r\n"),
            std::string::npos);
  const auto doc = platform::IniFile::parse(after);
  for (const auto& key : settingKeys()) {
    EXPECT_TRUE(doc.value(key.section, key.key).has_value()) << key.section << " " << key.key;
  }
  EXPECT_EQ(after.find("[Data]"), std::string::npos);  // no second [Data] section
}

TEST(Settings, ValuesAreCheckedConvertedAndClampedAfterReading) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    std::function<std::string(const Settings&)> setting;
    std::string expected;
  };
  const auto number = [](double Settings::*m) {
    return [m](const Settings& s) { return std::to_string(s.*m); };
  };
  const auto textOf = [](std::string Settings::*m) {
    return [m](const Settings& s) { return s.*m; };
  };
  const auto dateOf = [](Date Settings::*m) {
    return [m](const Settings& s) { return (s.*m).toDmy(); };
  };
  const Case cases[] = {
      {"Comm", "Stable", "1", textOf(&Settings::CSTABLE), "2"},
      {"Comm", "Stable", "abc", textOf(&Settings::CSTABLE), "2"},
      {"Comm", "Stable", "5", textOf(&Settings::CSTABLE), "5"},
      {"Font", "Ratio", "5", number(&Settings::NFONTRATIO), std::to_string(2.0)},
      {"Font", "Ratio", "0", number(&Settings::NFONTRATIO), std::to_string(1.0)},
      {"Font", "Ratio", "-1.5", number(&Settings::NFONTRATIO), std::to_string(1.5)},
      {"Misc", "Factor", "0.5", number(&Settings::CPRNFAC), std::to_string(1.0)},
      {"Misc", "Factor", "abc", number(&Settings::CPRNFAC), std::to_string(1.0)},
      {"Misc", "Factor", "3.5", number(&Settings::CPRNFAC), std::to_string(3.5)},
      {"Font", "Height1", "-12", textOf(&Settings::CHEIGHT1), "-16"},
      {"Font", "Height2", "16", textOf(&Settings::CHEIGHT2), "16"},
      {"Font", "Height4", "20", textOf(&Settings::CHEIGHT4), "-30"},
      {"Font", "Height5", "-45", textOf(&Settings::CHEIGHT5), "-45"},
      {"Font", "Height6", "abc", textOf(&Settings::CHEIGHT6), "-30"},
      {"Font", "Height0", "-8", textOf(&Settings::CHEIGHT0), "-8"},  // font 0 is not checked
      {"Calc", "Price", "abc", number(&Settings::CVARPRC), std::to_string(0.0)},
      {"Calc", "Service", "  0.25 ", number(&Settings::CSERVICE), std::to_string(0.25)},
      {"Misc", "Decimal", " 2", number(&Settings::CAMTFIX), std::to_string(2.0)},
      {"Date", "Lock", "15/01/2026", dateOf(&Settings::CLOCKAC), "15/01/2026"},
      {"Date", "Active", "not a date", dateOf(&Settings::CLASTAC), "  /  /    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.key + "=" + c.stored);
    TempFolder dir;
    const std::string stored = std::string("[") + c.section + "]\r\n" + c.key + "=" + c.stored;
    writeBytes(dir / "VEMBA.INI", stored + "\r\n");
    ConfigFile file(dir / "VEMBA.INI");
    const Settings s = readSettings(file, kToday);
    EXPECT_EQ(c.setting(s), c.expected);
    // The value stays in the file as the yard wrote it.
    EXPECT_EQ(platform::getPrivateProfileString(c.section, c.key, "", file.path()),
              text::trim(c.stored));
  }
}

// A date setting that is no date turns the day lock off: start-up is told, once, which key and
// what it held, instead of the lock going silently.
TEST(Settings, ADateSettingThatIsNoDateIsReported) {
  TempFolder dir;
  writeBytes(dir / "VEMBA.INI", "[Date]\r\nLock=31/02/2026\r\nActive=02/03/2026\r\n");
  ConfigFile file(dir / "VEMBA.INI");
  const Settings s = readSettings(file, kToday);
  EXPECT_TRUE(s.CLOCKAC.isEmpty());
  ASSERT_EQ(s.unreadValues.size(), 1u);
  EXPECT_NE(s.unreadValues[0].find("[Date] Lock=31/02/2026"), std::string::npos)
      << s.unreadValues[0];

  TempFolder fine;
  writeBytes(fine / "VEMBA.INI", "[Date]\r\nLock=\r\nActive=02/03/2026\r\n");
  ConfigFile fineFile(fine / "VEMBA.INI");
  EXPECT_TRUE(readSettings(fineFile, kToday).unreadValues.empty());
}

TEST(Settings, SaveWritesExactlyItsKeysInItsOrderAndKeepsTheRest) {
  TempFolder dir;
  const auto path = dir / "VEMBA.INI";
  ConfigFile file(path);
  Settings s = readSettings(file, kToday);
  writeBytes(path, "; kept\r\n[Comm]\r\nStable=7\r\n[Yard]\r\nOwn=key\r\n");

  s.CHEIGHT4 = "12";
  s.CPRNFAC = 2.0;
  s.CSERVICE = 0.25;
  s.CLOCKAC = *Date::fromYmd(2026, 1, 31);
  s.CSTABLE = "9";  // not saved
  ASSERT_TRUE(SAVEINI(s, file).isOk());
  EXPECT_EQ(s.CHEIGHT4, "-30");

  const std::string saved = readBytes(path);
  const auto doc = platform::IniFile::parse(saved);
  EXPECT_EQ(doc.value("Comm", "Stable"), "7");
  EXPECT_EQ(doc.value("Yard", "Own"), "key");
  EXPECT_EQ(saved.rfind("; kept\r\n", 0), 0u);
  EXPECT_EQ(doc.value("Font", "Height4"), "-30");
  EXPECT_EQ(doc.value("Misc", "Factor"), "2");
  EXPECT_EQ(doc.value("Calc", "Service"), "0.25");
  EXPECT_EQ(doc.value("Calc", "Level4"), "1000000");
  EXPECT_EQ(doc.value("Date", "Lock"), "31/01/2026");
  EXPECT_FALSE(doc.value("Date", "Active").has_value());
  EXPECT_FALSE(doc.value("Font", "Ratio").has_value());

  // The keys of each section in the order they were written.
  std::vector<std::string> keys;
  std::string section;
  for (std::size_t at = 0; at < saved.size();) {
    const auto end = saved.find("\r\n", at);
    const std::string line = saved.substr(at, end - at);
    at = end + 2;
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      section = line;
      continue;
    }
    if (section == "[Comm]" && line == "Stable=7") continue;
    if (section == "[Yard]") continue;
    keys.push_back(section + line.substr(0, line.find('=')));
  }
  const std::vector<std::string> expected = {
      "[Comm]Port#1", "[Comm]Port#2", "[Comm]Port#3", "[Comm]Port#4", "[Comm]Default",
      "[Comm]Modem", "[Comm]Connect", "[Comm]I/O", "[Comm]Out#1", "[Comm]Out#2",
      "[Comm]Reset", "[Comm]Mode", "[Comm]LPT", "[Comm]Feed",
      "[Data]Name", "[Data]Address1", "[Data]Address2", "[Data]Address3", "[Data]Tax ID",
      "[Data]Branch",
      "[Font]Font0", "[Font]Width0", "[Font]Height0", "[Font]Font1", "[Font]Width1",
      "[Font]Height1", "[Font]Font2", "[Font]Width2", "[Font]Height2", "[Font]Font3",
      "[Font]Width3", "[Font]Height3", "[Font]Font4", "[Font]Width4", "[Font]Height4",
      "[Font]Font5", "[Font]Width5", "[Font]Height5", "[Font]Font6", "[Font]Width6",
      "[Font]Height6", "[Font]Pen1", "[Font]Pen2", "[Font]Pen3",
      "[Path]Table", "[Path]Exe", "[Path]BackUp", "[Path]Work",
      "[Misc]Sound", "[Misc]PageL", "[Misc]Audit", "[Misc]Printer", "[Misc]Factor",
      "[Misc]Server", "[Misc]User", "[Misc]Decimal",
      "[Calc]Service", "[Calc]Calc", "[Calc]Level1", "[Calc]Level2", "[Calc]Level3",
      "[Calc]Level4", "[Calc]Rate1", "[Calc]Rate2", "[Calc]Rate3", "[Calc]Rate4",
      "[Calc]Rate5", "[Calc]Price", "[Calc]Decimal", "[Calc]Calc.Ser",
      "[Date]Lock",
  };
  EXPECT_EQ(keys, expected);
}

TEST(Settings, TheActiveDateIsWrittenAtOnceAndAloneAndReadAtTheNextStart) {
  TempFolder dir;
  ConfigFile file(dir / "VEMBA.INI");
  Settings s = readSettings(file, kToday);
  const std::string before = readBytes(file.path());
  const Date earlier = *Date::fromYmd(2026, 2, 20);
  ASSERT_TRUE(saveActiveDate(s, file, earlier).isOk());
  EXPECT_EQ(s.CLASTAC, earlier);

  std::string expected = before;
  expected.replace(expected.find("Active=02/03/2026"), 17, "Active=20/02/2026");
  EXPECT_EQ(readBytes(file.path()), expected);

  ConfigFile next(file.path());
  EXPECT_EQ(readSettings(next, kToday).CLASTAC, earlier);  // before today: the summary runs
}

TEST(Configuration, FindsTheFileAsStartUpDoes) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "home");
  platform::FixedClock clock({kToday, 6 * 3600});

  // No argument: VEMBA.INI in the current folder, an existing file of another letter case.
  writeBytes(dir / "vemba.ini", "[Comm]\r\nStable=4\r\n");
  Configuration standard = loadConfiguration("", clock, dir.path(), dir / "home");
  EXPECT_EQ(standard.file.path(), dir / "vemba.ini");
  EXPECT_EQ(standard.settings.VARFILE, ".\\VEMBA.INI");
  EXPECT_EQ(standard.settings.CSTABLE, "4");
  EXPECT_FALSE(std::filesystem::exists(dir / "VEMBA.INI"));

  // A bare name gets .ini; drives come from the file's own [Device].
  Configuration bare = loadConfiguration("yard", clock, dir.path(), dir / "home");
  EXPECT_EQ(bare.file.path(), dir / "yard.ini");
  EXPECT_EQ(bare.settings.VARFILE, "yard.ini");
  EXPECT_TRUE(std::filesystem::exists(dir / "yard.ini"));
  EXPECT_EQ(bare.paths.resolve(bare.settings.CDRV3), dir / "home" / "vemba" / "A");
  EXPECT_EQ(platform::getPrivateProfileString("Device", "A", "", dir / "yard.ini"), "~/vemba/A");

  // A folder that does not exist: every default in force, the failure kept.
  Configuration nowhere = loadConfiguration("missing/VEMBA.INI", clock, dir.path(), dir / "home");
  EXPECT_EQ(nowhere.settings.CSTABLE, "3");
  EXPECT_EQ(nowhere.file.writeStatus().code(), StatusCode::IoError);
}

}  // namespace
}  // namespace vemba::app
