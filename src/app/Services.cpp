/*
 * Turns the settings' folder texts CDRV1 to CDRV4 into paths of this machine through the
 * configuration's path resolver.
 */
#include "app/Services.h"

#include <string>

namespace vemba::app {

std::filesystem::path Services::resolve(std::string_view path) const {
  return config.paths.resolve(path);
}

std::filesystem::path Services::tablesFolder() const { return resolve(settings().CDRV1); }

std::filesystem::path Services::tablesFile(std::string_view name) const {
  // The name is appended to CDRV1's text directly, so CDRV1 must end in a separator: ".\\" plus
  // "library" gives ".\\library".
  return resolve(settings().CDRV1 + std::string(name));
}

std::filesystem::path Services::dataFolder() const { return resolve(settings().CDRV2); }

std::filesystem::path Services::backupFolder() const { return resolve(settings().CDRV3); }

std::filesystem::path Services::workFolder() const { return resolve(settings().CDRV4); }

}  // namespace vemba::app
