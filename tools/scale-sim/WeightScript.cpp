/*
 * Maps script names to scripts and computes what the indicator shows at a given frame of a script.
 * scriptReading is stateless: the caller owns the frame counter and restarts it at 0 to begin a
 * script again, and the result depends only on the script, the target weight, that frame number
 * and the timing.
 */
#include "WeightScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vemba::scalesim {

std::optional<Script> parseScript(std::string_view name) {
  if (name == "steady") return Script::Steady;
  if (name == "truck") return Script::Truck;
  if (name == "negative") return Script::Negative;
  if (name == "control") return Script::Control;
  if (name == "silence") return Script::Silence;
  if (name == "unsettled") return Script::Unsettled;
  return std::nullopt;
}

std::optional<Reading> scriptReading(Script script, long long weight, long long frame,
                                     const ScriptTiming& timing) {
  Reading r;
  r.weight = weight;
  switch (script) {
    case Script::Steady:
      return r;
    case Script::Negative:
      // The result is negative whichever sign the weight was given with.
      r.weight = -std::llabs(weight);
      return r;
    case Script::Control:
      r.damaged = true;
      return r;
    case Script::Silence:
      return std::nullopt;
    case Script::Unsettled:
      // Steps of 7 modulo 23 about the weight: neighbours always differ.
      r.weight = weight + (frame * 7) % 23 * 10 - 110;
      r.motion = true;
      return r;
    case Script::Truck: {
      const auto rise = std::max<long long>(
          1, std::llround(timing.riseSeconds * std::max(1, timing.framesPerSecond)));
      if (frame < rise) {
        // Rising in 20 kg steps as the axles roll on.
        r.weight = weight * (frame + 1) / rise / 20 * 20;
        r.motion = true;
        return r;
      }
      static constexpr long long kSwing[] = {60, -40, 30, -20, 10, -10};
      const long long settle = frame - rise;
      // After the rise come six swing frames in motion (frames 30 to 35 with the defaults). From
      // then on the reading is the weight itself, with motion false.
      if (settle < static_cast<long long>(std::size(kSwing))) {
        r.weight = weight + kSwing[settle];
        r.motion = true;
      }
      return r;
    }
  }
  // Reached only for a Script value outside the listed enumerators.
  return r;
}

}  // namespace vemba::scalesim
