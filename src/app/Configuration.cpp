/*
 * Builds the start-up Configuration in order: it picks the file name, raises the open-file limit,
 * resolves the file's path, and then reads the settings from that file.
 */
#include "app/Configuration.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/Cp874.h"

namespace vemba::app {
namespace {

// This name is used as it stands when the argument is empty; withIniExtension is not applied to
// it.
constexpr std::string_view kDefaultConfig = ".\\VEMBA.INI";
constexpr rlim_t kOpenFiles = 80;

void allowOpenFiles(rlim_t count) {
  rlimit limit{};
  // Only the soft limit is raised. A failing getrlimit, or a soft limit already at 80 or more,
  // leaves the limit untouched.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= count) return;
  // The new soft limit is capped at the hard limit: with a hard limit of 64 the soft limit becomes
  // 64. The result of setrlimit is not checked.
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? count : std::min(count, limit.rlim_max);
  ::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

Configuration loadConfiguration(std::string_view argument, const platform::Clock& clock,
                                const std::filesystem::path& currentFolder,
                                const std::filesystem::path& homeFolder) {
  const std::string name =
      argument.empty() ? std::string(kDefaultConfig) : ConfigFile::withIniExtension(argument);
  allowOpenFiles(kOpenFiles);

  // The configuration file cannot look up its own drive in itself: defaults only.
  const std::filesystem::path host =
      platform::PathResolver(currentFolder, homeFolder).resolveHost(name);
  // Only this second resolver is given the file's path; the resolver above finds the file itself
  // without it.
  Configuration config{Settings{}, ConfigFile(host),
                       platform::PathResolver(currentFolder, homeFolder, host)};
  config.settings = readSettings(config.file, clock.today());
  // VARFILE keeps the name as given, not the resolved path. It is converted by text::fromUtf8, or
  // kept unchanged when that conversion gives no result.
  config.settings.VARFILE = text::fromUtf8(name).value_or(name);
  return config;
}

std::filesystem::path homeFromEnvironment() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::filesystem::path(home) : std::filesystem::path();
}

}  // namespace vemba::app
