#pragma once
// One station's screens open together over a yard and driven as the staff drive them: the six
// weighing screens and the three document screens (their controllers, with the code picker
// that accepts existing codes, a scale that gives the weight asked for, the search list
// answered by ticket number, no printer), and the period close as `vembactl calc` runs it.
// Every record is saved by the screens' own save; nothing writes table rows around them.
//
// Each action fails with the reason (the last message the screen showed) when the screen
// refuses it; the screen's open step is then cancelled.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/Date.h"
#include "base/Status.h"
#include "demo/DemoPlan.h"
#include "platform/Clock.h"

namespace vemba::demo {

class DemoDesk {
 public:
  // Reads the yard's configuration file and opens every screen. The screens take "today" and
  // "now" from `clock`; the period close from `realClock`. `seed` feeds the record seals.
  // Both clocks must outlive the desk.
  static Result<std::unique_ptr<DemoDesk>> open(const std::filesystem::path& configFile,
                                                const platform::Clock& clock,
                                                const platform::Clock& realClock,
                                                std::uint32_t seed);
  ~DemoDesk();
  DemoDesk(const DemoDesk&) = delete;
  DemoDesk& operator=(const DemoDesk&) = delete;

  // Sets [Date] Lock and [Date] Active to `day`: the day the yard began with the program.
  Status beginOn(Date day);

  // Signs in the employee `code` (CP874): saves carry it as STAFF and the screens follow its
  // rights from the employee table. Fails, changing nothing, when there is no such employee.
  Status signIn(std::string_view code);

  // The weigh-in of `visit` on its kind's screen at the clock's moment; its ticket number.
  Result<std::string> weighIn(const Visit& visit);
  // The weigh-out of the open ticket of the visit's plate, with its fees and deductions.
  Status weighOut(const Visit& visit);
  // A new deposit, withdrawal or stock adjustment; its number.
  Result<std::string> saveDocument(const Document& document);
  // Finds the record `ticket` of transaction kind `kind` through the search list, opens it for
  // editing and saves it with the price (kinds 1, 3) or the amount (kinds 7-9) `value`.
  Status correct(int kind, std::string_view ticket, double value);
  // Finds the record and delete-marks it, answering Yes to the screen's question.
  Status mark(int kind, std::string_view ticket);

  // Closes every screen, runs the period close over first..last and makes every table
  // durable on the disk; ok or why not.
  Status closePeriod(Date first, Date last);

 private:
  struct Parts;
  DemoDesk();
  Status openScreens(const std::filesystem::path& configFile, const platform::Clock& clock,
                     const platform::Clock& realClock, std::uint32_t seed);

  std::unique_ptr<Parts> m;
};

}  // namespace vemba::demo
