#pragma once
// One record of a code table as the fixtures that fill code tables take it.

#include <string>

namespace vemba::testing {

struct Code {
  std::string code;
  std::string name;  // CP874
  bool deleted = false;
};

}  // namespace vemba::testing
