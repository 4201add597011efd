#pragma once
// The ticket forms a new yard starts with: Ticket11 … Ticket62 for the six weighing kinds in
// both states and Ticket7 … Ticket9 for deposits, withdrawals and stock adjustments, laid out
// for continuous ticket paper of 9.5 × 5.5 inches. Each starts with comment lines that say
// what the columns mean, so a yard can move items to fit its own pre-printed paper.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Status.h"

namespace vemba::tickets {

struct SampleForm {
  std::string name;   // "Ticket12"
  std::string lines;  // CP874, CR LF line ends
};

// Every sample form, weighing kinds first.
std::vector<SampleForm> sampleForms();

// Writes each sample form as `folder`/NAME.txt, leaving forms already there alone. Returns
// how many were written.
Result<int> writeSampleForms(const std::filesystem::path& folder);

}  // namespace vemba::tickets
