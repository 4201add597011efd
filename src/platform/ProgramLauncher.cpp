/*
 * Finds programs on a colon-separated search path, starts them detached through a shell, and
 * builds the commands for the desktop's text editor and calculator. SystemLauncher::start looks
 * the program up with findProgram and hands it to /bin/sh. The shell puts the program in the
 * background and exits, and start then reaps that shell, so no child of this process is left
 * behind.
 */
#include "platform/ProgramLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace vemba::platform {
namespace {

namespace fs = std::filesystem;

std::string envOr(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool isExecutable(const fs::path& p) {
  std::error_code ec;
  // Directories can carry the execute bit too, so only regular files count.
  return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<fs::path> findProgram(const std::string& name, const std::string& pathList) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (isExecutable(name)) return fs::path(name);
    return std::nullopt;
  }
  std::size_t start = 0;
  while (start <= pathList.size()) {
    const auto colon = pathList.find(':', start);
    // An empty entry, as in "a::b" or with a leading or trailing colon, stands for the current
    // folder ".".
    const std::string dir = pathList.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    const fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
    if (isExecutable(candidate)) return candidate;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return std::nullopt;
}

Status SystemLauncher::start(const std::vector<std::string>& command) {
  if (command.empty()) return Status::error(StatusCode::Invalid, "no program to start");
  const auto program = findProgram(command[0], envOr("PATH"));
  if (!program) return Status::error(StatusCode::NotFound, "program not found: " + command[0]);

  // A shell starts the program in the background and ends at once, so the program is adopted
  // by the system and never waits as a child of ours.
  std::vector<std::string> args{"/bin/sh", "-c", "\"$0\" \"$@\" </dev/null >/dev/null 2>&1 &",
                                program->string()};
  args.insert(args.end(), command.begin() + 1, command.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) {
    return Status::error(StatusCode::IoError, "cannot start " + command[0]);
  }
  int status = 0;
  // Only the shell is waited for, and it exits as soon as the program is in the background; a wait
  // cut short by a signal is retried.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A shell that was killed or exited non-zero is reported as a failure to start; the started
  // program's own exit status is never seen.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return Status::error(StatusCode::IoError, "cannot start " + command[0]);
  }
  return Status::ok();
}

std::optional<std::vector<std::string>> textEditorCommand(const fs::path& file) {
  const std::string path = envOr("PATH");
  if (findProgram("xdg-open", path)) return std::vector<std::string>{"xdg-open", file.string()};
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    const std::string editor = envOr(variable);
    if (!editor.empty() && findProgram(editor, path)) return std::vector<std::string>{editor, file.string()};
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> calculatorCommand() {
  const std::string path = envOr("PATH");
  // The names are tried in order and the first one found wins. The bare name is returned, so start
  // looks it up on PATH again.
  for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"}) {
    if (findProgram(name, path)) return std::vector<std::string>{name};
  }
  return std::nullopt;
}

}  // namespace vemba::platform
