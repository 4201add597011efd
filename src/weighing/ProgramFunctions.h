#pragma once
// The functions of the formula language as the whole program offers them: the standard set of
// the language and the yard's own helpers XROUND, STANG and DISC. The screens, the ticket and
// report printing and `vembactl eval` all build their registry here, so a formula that works in
// one place works in every other.

#include "expr/Functions.h"

namespace vemba::app {
struct Settings;
}

namespace vemba::weighing {

// Adds XROUND(value[, decimals]) (decimals default: [Misc] Decimal), STANG(value) and
// DISC(value, chain) to `registry`. XROUND follows [Calc] Decimal as the settings hold it at
// each call. `settings` must outlive the registry's use.
void addWeighingFunctions(expr::FunctionRegistry& registry, const app::Settings& settings);

// The standard functions plus addWeighingFunctions.
expr::FunctionRegistry programFunctions(const app::Settings& settings);

}  // namespace vemba::weighing
