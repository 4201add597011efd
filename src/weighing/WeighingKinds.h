#pragma once
// What sets the six weighing screens apart: titles, the party fields, which fields a kind keeps,
// the remark labels and their defaults, the money fields, the direction rule of the weights and
// the credit warning. Texts are UTF-8 here; callers convert them with text::th.

#include <array>
#include <string>
#include <vector>

namespace vemba::app {
class ConfigFile;
}

namespace vemba::weighing {

struct WeighingKind {
  int kind = 1;
  const char* title = "";
  const char* partyLabel = "";   // the merchant field's label
  const char* sellerLabel = "";  // the seller field's label; "" when the kind has no seller
  bool sellerIsMerchant = false; // kind 3: the seller is a merchant of the company table
  bool hasProduct = true;
  int remarks = 3;               // how many remark fields
  std::array<const char*, 3> remarkDefaults{};  // their labels unless [Name] says otherwise
  bool hasPrice = false;         // price and amount (kinds 1 and 3)
  bool hasDeductions = true;     // weight deduction, unloading fee, other deduction (1-5)
  const char* otherLabel = "";   // the other deduction's label
  const char* totalLabel = "";   // "" when the kind shows no total
  // +1: the weigh-in weight must exceed the weigh-out weight; -1: must be below it; 0: no rule.
  int direction = 0;
  bool creditCheck = false;
  const char* directionText() const;  // the warning of the direction rule
};

// REQUIRES: 1 <= kind <= 6.
const WeighingKind& weighingKind(int kind);

// The fields a save of `kind` writes besides STAT and STAFF, in the order they are written.
const std::vector<const char*>& storedFields(int kind);

// The labels of the kind's remark fields, CP874: [Name] Remarkn1.. with the kind's defaults
// (written back to the file when missing, as every key read with a default is).
std::array<std::string, 3> remarkLabels(int kind, app::ConfigFile& config);

}  // namespace vemba::weighing
