#pragma once
// Where the W1 and W2 buttons of a weighing screen get a weight: the scale reading window in
// the program, a script in tests.

#include <optional>

namespace vemba::weighing {

class WeightSource {
 public:
  virtual ~WeightSource() = default;
  // One reading for the weigh-in (`which` 1) or the weigh-out (2): the stable weight in
  // kilograms, or nothing when no reading was obtained (the reading has told the operator).
  virtual std::optional<long long> READW(int which) = 0;
};

}  // namespace vemba::weighing
