/*
 * Tests the program launcher: findProgram's search of a colon-separated path, textEditorCommand's
 * choice of editor, and SystemLauncher::start, which runs a program without waiting for it. Each
 * test works in its own temporary folder with a bin directory of small shell scripts. The fixture
 * saves PATH when the test starts and puts it back afterwards.
 */
#include "platform/ProgramLauncher.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vemba::platform {
namespace {

namespace fs = std::filesystem;

class ProgramLauncherTest : public ::testing::Test {
 protected:
  ProgramLauncherTest() {
    fs::create_directories(dir / "bin");
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  }
  // Restoring PATH and clearing VISUAL and EDITOR keeps one test's environment from reaching the
  // next.
  ~ProgramLauncherTest() override {
    ::setenv("PATH", oldPath.c_str(), 1);
    ::unsetenv("VISUAL");
    ::unsetenv("EDITOR");
  }

  // The 0755 mode makes the script executable, which findProgram requires of a match.
  void script(const std::string& name, const std::string& body) {
    const fs::path p = dir / "bin" / name;
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    ::chmod(p.c_str(), 0755);
  }

  ::vemba::testing::TempFolder folder{"vemba-launch"};
  const fs::path& dir = folder.path();
  std::string oldPath;
};

TEST_F(ProgramLauncherTest, FindsProgramsOnTheSearchPath) {
  script("calc-here", "true");
  std::ofstream(dir / "bin" / "not-executable") << "x";
  // The first directory does not exist, so the search must skip it and go on to the next.
  const std::string path = "/nonexistent:" + (dir / "bin").string();
  EXPECT_EQ(findProgram("calc-here", path), dir / "bin" / "calc-here");
  // The file exists but has no execute bit, so it is not found.
  EXPECT_FALSE(findProgram("not-executable", path).has_value());
  EXPECT_FALSE(findProgram("nowhere", path).has_value());
  // An absolute path is accepted even with an empty search path.
  EXPECT_TRUE(findProgram("/bin/sh", "").has_value());
}

TEST_F(ProgramLauncherTest, TheTextEditorIsTheDesktopsOpenerThenVisualThenEditor) {
  ::setenv("PATH", (dir / "bin").c_str(), 1);
  // PATH holds only the test's bin directory and no editor variable is set, so no command is
  // found.
  EXPECT_FALSE(textEditorCommand("Error.log").has_value());
  script("my-editor", "true");
  ::setenv("EDITOR", "my-editor", 1);
  EXPECT_EQ(textEditorCommand("Error.log"), (std::vector<std::string>{"my-editor", "Error.log"}));
  // Once xdg-open is on the path, it takes precedence over EDITOR.
  script("xdg-open", "true");
  EXPECT_EQ(textEditorCommand("Error.log"), (std::vector<std::string>{"xdg-open", "Error.log"}));
}

TEST_F(ProgramLauncherTest, StartsAProgramWithoutWaitingForIt) {
  // The program waits for a file that only appears after start() has returned.
  const fs::path go = dir / "go";
  const fs::path done = dir / "done";
  // The script waits until its first argument exists, then writes its third argument into its
  // second.
  script("slow", "while [ ! -e \"$1\" ]; do sleep 0.05; done; echo \"$3\" > \"$2\"");
  SystemLauncher launcher;
  ASSERT_TRUE(launcher.start({(dir / "bin" / "slow").string(), go.string(), done.string(), "a b"}).isOk());
  // The result file is still absent, so start returned without waiting for the script to finish.
  EXPECT_FALSE(fs::exists(done));
  std::ofstream(go) << "";
  // Polls up to 200 times at 25 ms, about five seconds, before giving up.
  for (int i = 0; i < 200 && !fs::exists(done); ++i) ::usleep(25000);
  ASSERT_TRUE(fs::exists(done));
  std::string text;
  std::getline(std::ifstream(done), text);
  EXPECT_EQ(text, "a b") << "arguments with blanks arrive whole";

  EXPECT_EQ(launcher.start({"no-such-program-here"}).code(), StatusCode::NotFound);
}

}  // namespace
}  // namespace vemba::platform
