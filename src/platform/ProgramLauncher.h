#pragma once
// Starting other programs without waiting for them: the desktop's calculator and text editor
// from the menu and the button bar, and the log viewer of the error dialog. The started
// program is detached: it keeps running when this program ends, and no child is left behind.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Status.h"

namespace vemba::platform {

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts `command` (the program, then its arguments; a program without "/" is looked up on
  // PATH). Fails with NotFound when there is no such program, IoError when it cannot start.
  virtual Status start(const std::vector<std::string>& command) = 0;
};

// The launcher of this machine.
class SystemLauncher final : public ProgramLauncher {
 public:
  Status start(const std::vector<std::string>& command) override;
};

// A launcher for tests: records each command and starts nothing.
class RecordingLauncher final : public ProgramLauncher {
 public:
  Status start(const std::vector<std::string>& command) override {
    m_started.push_back(command);
    return Status::ok();
  }
  const std::vector<std::vector<std::string>>& started() const { return m_started; }

 private:
  std::vector<std::vector<std::string>> m_started;
};

// The program file `name` stands for on the search path `pathList` (":"-separated); a name
// with "/" stands for itself when it is an executable file.
std::optional<std::filesystem::path> findProgram(const std::string& name,
                                                 const std::string& pathList);

// The command that shows a text file in the desktop's text editor: the desktop's opener
// (xdg-open) when there is one, else $VISUAL, else $EDITOR. Nothing when none is found.
std::optional<std::vector<std::string>> textEditorCommand(const std::filesystem::path& file);

// The desktop's calculator, from the usual ones; nothing when none is installed.
std::optional<std::vector<std::string>> calculatorCommand();

}  // namespace vemba::platform
