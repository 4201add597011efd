/*
 * Starts the calculator and a text editor as separate programs through the launcher, without
 * waiting for them. Each start goes through one helper. That helper shows an alert titled for that
 * program when no program is found or when the launcher reports that the start failed.
 */
#include "desktop/DesktopPrograms.h"

#include <cstdlib>

#include "base/Cp874.h"

namespace vemba::desktop {
namespace {

using text::th;

std::string searchPath() {
  const char* path = std::getenv("PATH");
  // When PATH is unset the search list is empty, so no editor is found and the user gets the
  // "missing" alert.
  return path != nullptr ? path : "";
}

void start(platform::ProgramLauncher& launcher, Messages& messages,
           const std::optional<std::vector<std::string>>& command, const char* missing,
           const char* title) {
  if (!command) {
    messages.alert(th(missing), th(title));
    return;
  }
  // The alert names the program the launcher was given, which is the first element of the command.
  // If that name cannot be converted from UTF-8, only the fixed prefix is shown.
  if (!launcher.start(*command)) {
    messages.alert(th("ไม่สามารถเรียกใช้โปรแกรม ") + text::fromUtf8(command->front()).value_or(""),
                   th(title));
  }
}

}  // namespace

std::optional<std::vector<std::string>> textEditorCommand(const std::string& pathList) {
  // The list is tried in order and the first program found wins. For example, on a machine with
  // both gedit and kate, gedit is chosen. The command is only the bare name, with no file
  // argument.
  for (const char* name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma",
                           "xed", "featherpad", "leafpad", "geany"}) {
    if (platform::findProgram(name, pathList)) return std::vector<std::string>{name};
  }
  return std::nullopt;
}

void startTextEditor(platform::ProgramLauncher& launcher, Messages& messages) {
  start(launcher, messages, textEditorCommand(searchPath()),
        "ไม่พบโปรแกรมแก้ไขข้อความ (Text editor) ในเครื่องนี้", "  ส่วนเรียกใช้ Text editor");
}

void startCalculator(platform::ProgramLauncher& launcher, Messages& messages) {
  start(launcher, messages, platform::calculatorCommand(),
        "ไม่พบโปรแกรมเครื่องคิดเลขในเครื่องนี้", "  เรียกใช้เครื่องคิดเลข");
}

}  // namespace vemba::desktop
