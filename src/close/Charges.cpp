/*
 * Computes the period calculation's daily charges: interest on owed money, and the service charge
 * per 1,000 units of `quantity`. Interest is either tiered across four limits or one rate chosen
 * by the highest limit exceeded. `interestBase` picks which balance bears it, and every amount is
 * rounded by XROUND with the caller's rules.
 */
#include "close/Charges.h"

#include "app/Settings.h"

namespace vemba::close {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

InterestTerms systemTerms(const app::Settings& s) {
  return {s.CLEVELC,
          {s.CLEVEL1, s.CLEVEL2, s.CLEVEL3, s.CLEVEL4},
          {s.CINT_R1, s.CINT_R2, s.CINT_R3, s.CINT_R4, s.CINT_R5}};
}

double interest(double owed, const InterestTerms& terms, const weighing::AmountRules& rules) {
  if (owed <= 0) return 0;
  const auto& l = terms.limits;
  const auto& r = terms.rates;
  if (startsWith(terms.mode, "S")) {
    double rest = owed;
    double total = 0;
    // Tiered trace with limits 100, 200, 300, 400 and owed 250: limits 4 and 3 are not exceeded;
    // (250-200) goes at rate 3 and rest becomes 200; (200-100) goes at rate 2 and rest becomes
    // 100; the final line adds 100 at rate 1.
    for (int bracket = 3; bracket >= 0; --bracket) {
      if (rest > l[bracket]) {
        total += weighing::XROUND((rest - l[bracket]) * r[bracket + 1] / 100, rules);
        rest = l[bracket];
      }
    }
    return total + weighing::XROUND(rest * r[0] / 100, rules);
  }
  double rate = r[0];
  for (int bracket = 3; bracket >= 0; --bracket) {
    if (owed > l[bracket]) {
      rate = r[bracket + 1];
      break;
    }
  }
  return weighing::XROUND(owed * rate / 100, rules);
}

double serviceCharge(double quantity, double rate, const weighing::AmountRules& rules) {
  if (quantity <= 0) return 0;
  return weighing::XROUND(quantity * rate / 1000, rules);
}

double interestBase(const std::string& CCALCBSER, double broughtForward, double beforeCharges,
                    double service) {
  if (startsWith(CCALCBSER, "1")) return beforeCharges - service;
  if (startsWith(CCALCBSER, "2")) return broughtForward;
  return beforeCharges;
}

}  // namespace vemba::close
