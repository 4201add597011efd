#pragma once
// The two daily charges of the period calculation: the service charge on the produce a merchant
// handled that day, and the interest on the money the merchant owes.

#include <array>
#include <string>

#include "weighing/Rounding.h"

namespace vemba::app {
struct Settings;
}

namespace vemba::close {

// Interest terms: the mode ("S…" tiered, anything else one rate for the whole amount), the
// bracket limits and the percentages for the amount up to limit 1 and above limits 1-4.
struct InterestTerms {
  std::string mode;
  std::array<double, 4> limits{};
  std::array<double, 5> rates{};
};

// What the settings say: [Calc] Calc, Level1-Level4, Rate1-Rate5.
InterestTerms systemTerms(const app::Settings& settings);

// The interest of one day on an owed amount `owed` (> 0), each part rounded by itself:
// - tiered: the part above limit 4 at rate 5, above limit 3 at rate 4, above 2 at 3, above 1
//   at 2, and the rest at rate 1;
// - one rate: the whole amount at the rate of the highest limit it exceeds (rate 1 when it
//   exceeds none).
// Every test of a limit is "greater than": an amount exactly at a limit stays below it.
// Zero for an amount of 0 or less.
double interest(double owed, const InterestTerms& terms, const weighing::AmountRules& rules);

// The service charge on `quantity` at `rate` per 1,000 units, rounded; 0 when the quantity is
// not above 0.
double serviceCharge(double quantity, double rate, const weighing::AmountRules& rules);

// Which money balance bears interest, by [Calc] Calc.Ser: "1…" the balance after the day's
// service charge, "2…" the money brought forward, anything else the balance before it.
double interestBase(const std::string& CCALCBSER, double broughtForward, double beforeCharges,
                    double service);

// Whether `text` begins with `prefix` (the language's "=" between texts): how the switches
// and the merchant's flags are read. An empty `prefix` always matches.
bool startsWith(std::string_view text, std::string_view prefix);

}  // namespace vemba::close
