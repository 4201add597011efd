#pragma once
// The weight scripts of the simulator: what the indicator shows frame by frame.

#include <optional>
#include <string_view>

#include "IndicatorFrame.h"

namespace vemba::scalesim {

enum class Script {
  Steady,     // the weight, still
  Truck,      // a truck driving on: rising in motion, swinging about the weight, then still
  Negative,   // the weight below zero, still
  Control,    // the weight with a control character in its field, every frame
  Silence,    // nothing at all
  Unsettled,  // wandering about the weight, never the same twice in a row
};

std::optional<Script> parseScript(std::string_view name);

struct ScriptTiming {
  int framesPerSecond = 10;
  double riseSeconds = 3.0;  // Truck: time from empty to the weight
};

// The reading of frame `frame` (0, 1, …) of a script towards `weight`; nothing while silent.
std::optional<Reading> scriptReading(Script script, long long weight, long long frame,
                                     const ScriptTiming& timing);

}  // namespace vemba::scalesim
