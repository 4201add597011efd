#pragma once
// A ticket printer for tests: remembers every ticket it was asked to print.

#include <string>
#include <vector>

#include "weighing/TicketPrinter.h"

namespace vemba::testing {

class RecordingPrinter final : public weighing::TicketPrinter {
 public:
  struct Job {
    int kind;
    std::string form, counter;
    bool checkSeal;
    bool operator==(const Job&) const = default;
  };
  void printTicket(int kind, std::string_view form, std::string_view counter,
                   bool checkSeal) override {
    jobs.push_back({kind, std::string(form), std::string(counter), checkSeal});
  }
  std::vector<Job> jobs;
};

}  // namespace vemba::testing
