#pragma once
// Runs the built vembactl as a user would, from a shell in a folder, and keeps its exit code and
// everything it printed (standard output and error together).

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vemba::testing {

struct CommandRun {
  int exitCode = -1;
  std::string out;
};

// `env`: shell assignments put before the command, e.g. "VEMBA_NOW='2026-03-02 06:30:00'".
inline CommandRun runVembactl(const std::string& folder, const std::string& env,
                              const std::string& args) {
  const std::string command = "cd '" + folder + "' && " + env + " '" VEMBA_BINARY_DIR
                              "/src/vembactl/vembactl' " + args + " 2>&1";
  CommandRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    run.out.append(buffer.data(), n);
  }
  const int status = ::pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace vemba::testing
