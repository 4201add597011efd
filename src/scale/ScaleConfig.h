#pragma once
// The scale reading's settings taken from the program's ([Comm] and the device of each port).

#include "app/Settings.h"
#include "platform/PathResolver.h"
#include "scale/ScaleSettings.h"

namespace vemba::scale {

ScaleSettings scaleSettings(const app::Settings& settings, platform::PathResolver& paths);

}  // namespace vemba::scale
