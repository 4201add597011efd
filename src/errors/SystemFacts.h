#pragma once
// What the machine can tell about itself and this process, for the error log: processor,
// memory, compiler, operating system, the programs running, the program file and its memory use.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vemba::errors {

struct SystemFacts {
  std::string programPath;          // this program's file
  std::uintmax_t programSize = 0;   // its size in bytes
  int programBits = 0;              // 32 or 64
  std::string cpuName;
  int cpuMhz = 0;
  long memoryMb = 0;                // physical memory
  int freeMemoryPercent = 0;        // memory available to programs
  std::string compiler;
  std::string systemName;           // "Linux"
  std::string systemRelease;        // kernel release
  std::string systemBuild;          // kernel build text
  std::vector<std::string> programsRunning;  // this user's programs, by name, each once
  long memoryNowBytes = 0;          // this process: resident memory now
  long memoryPeakBytes = 0;         // and at its highest
};

// Reads the facts from /proc and uname; what cannot be read stays empty or zero.
SystemFacts readSystemFacts();

// The programs user `uid` runs, as the process folders under `proc` show them: by name, sorted,
// each name once. Kernel threads (no command line) are not programs and are left out.
std::vector<std::string> programsRunning(const std::filesystem::path& proc, unsigned uid);

}  // namespace vemba::errors
