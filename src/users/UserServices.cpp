/*
 * Both paths take CDRV1 from the settings, join the name where one is given, and resolve the
 * result through the path resolver.
 */
#include "users/UserServices.h"

#include <string>

namespace vemba::users {

std::filesystem::path UserServices::tablesFile(std::string_view name) const {
  return paths.resolve(platform::PathResolver::join(settings.CDRV1, name));
}

std::filesystem::path UserServices::tablesFolder() const { return paths.resolve(settings.CDRV1); }

}  // namespace vemba::users
