/*
 * Gathers facts about the machine and this process for the error log, reading Linux /proc text
 * files and uname. fieldOf finds the first line that begins with a key and returns the text after
 * its colon, and kilobytes and atof turn such texts into numbers. programsRunning walks the
 * numbered process folders, keeps those whose real user id matches and that have a command line,
 * and returns their names sorted and without repeats. readSystemFacts calls these in turn, and a
 * file that cannot be read leaves its fact empty or zero.
 */
#include "errors/SystemFacts.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vemba::errors {
namespace {

namespace fs = std::filesystem;

// The value after "key:" on the first line of `file` that starts with `key`.
std::string fieldOf(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // The match is on the prefix only, so "Uid" finds the "Uid:" line; where several processors
    // are listed, only the first one's model name and speed are read.
    if (line.compare(0, key.size(), key) == 0) {
      const auto colon = line.find(':');
      if (colon == std::string::npos) continue;
      const auto start = line.find_first_not_of(" \t", colon + 1);
      return start == std::string::npos ? std::string() : line.substr(start);
    }
  }
  return {};
}

// atol reads the leading digits and stops at the unit, so "16318096 kB" gives 16318096; empty text
// gives 0.
long kilobytes(const std::string& value) { return std::atol(value.c_str()); }

std::string compilerText() {
#if defined(__clang__)
  return "Clang " __clang_version__;
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#else
  return "unknown";
#endif
}

// Whether the process has a command line: kernel threads have none.
bool hasCommandLine(const fs::path& process) {
  std::ifstream cmdline(process / "cmdline", std::ios::binary);
  char c = 0;
  // A kernel thread's cmdline is empty, so the first get fails at end of file.
  return static_cast<bool>(cmdline.get(c));
}

}  // namespace

std::vector<std::string> programsRunning(const fs::path& proc, unsigned uid) {
  std::vector<std::string> names;
  std::error_code ec;
  const auto user = std::to_string(uid);
  for (const auto& entry : fs::directory_iterator(proc, ec)) {
    const std::string pid = entry.path().filename().string();
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    std::istringstream uids(fieldOf(entry.path() / "status", "Uid"));
    std::string real;
    // The Uid line lists the real, effective, saved and filesystem ids; the first word is the real
    // one.
    uids >> real;
    if (real != user || !hasCommandLine(entry.path())) continue;
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && !name.empty()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  // Several processes of one program leave a single name.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

SystemFacts readSystemFacts() {
  SystemFacts f;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    f.programPath = self.string();
    f.programSize = fs::file_size(self, ec);
    if (ec) f.programSize = 0;
  }
  f.programBits = static_cast<int>(sizeof(void*) * 8);
  f.cpuName = fieldOf("/proc/cpuinfo", "model name");
  f.cpuMhz = static_cast<int>(std::atof(fieldOf("/proc/cpuinfo", "cpu MHz").c_str()));
  const long total = kilobytes(fieldOf("/proc/meminfo", "MemTotal"));
  const long available = kilobytes(fieldOf("/proc/meminfo", "MemAvailable"));
  f.memoryMb = total / 1024;
  // For example, MemTotal 16000000 and MemAvailable 4000000 give 15625 MB and 25 percent; a
  // MemTotal that cannot be read gives 0 instead of dividing by zero.
  f.freeMemoryPercent = total > 0 ? static_cast<int>(available * 100 / total) : 0;
  f.compiler = compilerText();
  utsname u{};
  if (uname(&u) == 0) {
    f.systemName = u.sysname;
    f.systemRelease = u.release;
    f.systemBuild = u.version;
  }
  f.programsRunning = programsRunning("/proc", getuid());
  // VmRSS and VmHWM are given in kB, so they are turned into bytes here.
  f.memoryNowBytes = kilobytes(fieldOf("/proc/self/status", "VmRSS")) * 1024;
  f.memoryPeakBytes = kilobytes(fieldOf("/proc/self/status", "VmHWM")) * 1024;
  return f;
}

}  // namespace vemba::errors
