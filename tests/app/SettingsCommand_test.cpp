// Runs the real vembactl binary: `vembactl settings` on a configuration file that does not
// exist yet creates it with every key, and a second run leaves it byte for byte as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/TestFiles.h"
#include "support/Vembactl.h"

namespace vemba::app {
namespace {

using vemba::testing::readBytes;
using vemba::testing::TempFolder;

using vemba::testing::CommandRun;

// Runs vembactl in `folder` with the clock pinned and HOME set.
CommandRun vembactl(const std::filesystem::path& folder, const std::string& args) {
  return vemba::testing::runVembactl(
      folder.string(), "VEMBA_NOW='2026-03-02 06:30:00' HOME='" + folder.string() + "/home'", args);
}

TEST(SettingsCommand, CreatesTheFileOnceAndASecondRunChangesNothing) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "yard");
  const auto file = dir / "yard" / "VEMBA.INI";

  const CommandRun first = vembactl(dir.path(), "settings --config yard/VEMBA.INI");
  ASSERT_EQ(first.exitCode, 0) << first.out;
  const std::string created = readBytes(file);
  EXPECT_NE(created.find("[Data]\r\nName="), std::string::npos);
  EXPECT_NE(created.find("[Date]\r\nLock=02/03/2026\r\nActive=02/03/2026\r\n"), std::string::npos);
  EXPECT_NE(first.out.find("[Data] Name = บริษัท ลานชั่งตัวอย่าง จำกัด   (CHLINE)\n"),
            std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find("[Comm] Stable = 3   (CSTABLE)\n"), std::string::npos);
  EXPECT_NE(first.out.find("[Date] Active = 02/03/2026   (CLASTAC)\n"), std::string::npos);

  const CommandRun second = vembactl(dir.path(), "settings --config yard/VEMBA.INI");
  ASSERT_EQ(second.exitCode, 0) << second.out;
  EXPECT_EQ(readBytes(file), created);
  EXPECT_EQ(second.out, first.out);
}

TEST(SettingsCommand, ABareNameGetsIniAndAnUnwritableFileIsReported) {
  TempFolder dir;
  const CommandRun bare = vembactl(dir.path(), "settings --config yard");
  ASSERT_EQ(bare.exitCode, 0) << bare.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "yard.ini"));

  const CommandRun missing = vembactl(dir.path(), "settings --config nowhere/VEMBA.INI");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.out.find("vembactl: the configuration file could not be written"),
            std::string::npos)
      << missing.out;
}

}  // namespace
}  // namespace vemba::app
