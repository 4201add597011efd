/*
 * Builds the formula function registry: the language's standard set, then XROUND, STANG and DISC.
 * Each added function reads its arguments through the call object, returns false when one is
 * unusable, and otherwise sets a number result.
 */
#include "weighing/ProgramFunctions.h"

#include "app/Settings.h"
#include "weighing/Rounding.h"

namespace vemba::weighing {

void addWeighingFunctions(expr::FunctionRegistry& registry, const app::Settings& settings) {
  registry.add("XROUND", 1, 2, [&settings](expr::Call& c) {
    double value = 0;
    if (!c.number(0, value)) return false;
    // The rules are read on every call, so a settings change reaches registries that are already
    // built. A second argument replaces only the decimals, never the half-up rule.
    const AmountRules rules = amountRules(settings);
    long long decimals = rules.decimals;
    if (c.has(1) && !c.whole(1, decimals)) return false;
    // Out-of-range decimals fail the call here rather than being cut to 0-10 as the helper would
    // cut them.
    if (decimals < 0 || decimals > 10) {
      return c.fail(expr::ErrorKind::BadArgument, "decimals of XROUND must be 0 to 10");
    }
    c.result().setNumber(XROUND(value, static_cast<int>(decimals), rules.halfUp));
    return true;
  });
  registry.add("STANG", 1, 1, [](expr::Call& c) {
    double value = 0;
    if (!c.number(0, value)) return false;
    c.result().setNumber(STANG(value));
    return true;
  });
  registry.add("DISC", 2, 2, [](expr::Call& c) {
    double value = 0;
    const std::string* chain = nullptr;
    if (!c.number(0, value) || !c.text(1, chain)) return false;
    c.result().setNumber(DISC(value, *chain));
    return true;
  });
}

expr::FunctionRegistry programFunctions(const app::Settings& settings) {
  expr::FunctionRegistry registry = expr::standardFunctions();
  addWeighingFunctions(registry, settings);
  return registry;
}

}  // namespace vemba::weighing
