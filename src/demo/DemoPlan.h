#pragma once
// What happens on the demonstration yard day by day, decided before anything is saved: the
// trucks weighed on each of the six weighing screens, the deposits, withdrawals and stock
// adjustments, the records corrected and the records delete-marked, each at its moment. The
// plan uses the demonstration codes (yard::DemoWriter::addDemoCodes) and only its own
// pseudo-random numbers, so one seed and one range always give the same plan.
//
// The merchants keep their money near a balance of their own: two of them in credit, two
// owing the yard; deposits top the money up and withdrawals take a surplus out, estimated
// from the amounts the plan itself weighs in. A merchant loads out, transfers or dries only
// produce it holds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Date.h"

namespace vemba::demo {

// One truck on a weighing screen: the weigh-in, and the weigh-out unless it is still waiting.
// Texts are CP874, codes as the operator types them.
struct Visit {
  int kind = 1;  // 1-6
  std::string plate, company, seller, product;
  std::string remark1, remark2, remark3;
  long long weightIn = 0, weightOut = 0;
  double price = 0;  // kinds 1 and 3
  // Typed at the weigh-out (kinds 1-5; kind 6 only the weighing fee).
  double deduction = 0, unloading = 0, weighingFee = 0, otherDeduction = 0;
  DateTime in;
  std::optional<DateTime> out;  // none: still waiting for the weigh-out
};

// A deposit (7), withdrawal (8) or stock adjustment (9; the amount in kg, either sign).
struct Document {
  int kind = 7;
  DateTime at;
  std::string company, product, remark1, remark2;
  double amount = 0;
};

// A saved record opened again: a weighing's price (kinds 1 and 3) or a document's amount.
struct Correction {
  DateTime at;
  bool ofVisit = true;   // else of a document
  std::size_t item = 0;  // index into Plan::visits or Plan::documents
  double value = 0;
};

// A saved record delete-marked.
struct Mark {
  DateTime at;
  bool ofVisit = true;
  std::size_t item = 0;
};

struct Plan {
  Date first, last;
  std::vector<Visit> visits;
  std::vector<Document> documents;
  std::vector<Correction> corrections;
  std::vector<Mark> marks;
};

// The plan of the days first..last. REQUIRES: first <= last, neither empty.
Plan makePlan(Date first, Date last, std::uint32_t seed);

}  // namespace vemba::demo
