// vembactl calc [--config FILE] [--from DATE] [--to DATE] [--wait SECONDS]: the period
// calculation without a window, for a nightly job. Without --from it covers the days from the
// last calculated day to the current working day, as start-up does; a yard that has not been
// calculated yet, or whose range would need the dialog, needs --from and --to. Progress goes to
// the output one line per step and merchant; messages and the reason of a failure to the error
// stream.

#include <filesystem>
#include <iomanip>
#include <ostream>
#include <string>

#include "base/Cp874.h"
#include "close/CloseCalc.h"
#include "storage/WorkingDay.h"
#include "vembactl/Command.h"
#include "vembactl/Headless.h"

namespace vemba::cli {
namespace {

class TerminalScreens : public close::CloseScreens, public close::CalcProgress {
 public:
  explicit TerminalScreens(std::ostream& out) : m_out(out) {}
  std::optional<close::DayRange> askRange(close::CloseRangeRules&, close::DayRange) override {
    asked = true;
    return std::nullopt;
  }
  void running(const std::function<void(close::CalcProgress&)>& work) override {
    m_out << text::toUtf8(text::th("การคำนวณค่าบริการและดอกเบี้ย")) << '\n';
    work(*this);
  }
  void update(const close::CalcStage& stage) override {
    m_out << std::setw(3) << static_cast<int>(stage.fraction * 100 + 0.5) << "% "
          << text::toUtf8(stage.text) << '\n';
  }
  bool asked = false;

 private:
  std::ostream& m_out;
};

std::optional<Date> dateOption(const std::string& text) {
  if (auto d = Date::parseDmy(text)) return d;
  return Date::parseYmd(text);
}

int runCalc(Invocation& inv) {
  const std::string from = takeOption(inv.args, "--from");
  const std::string to = takeOption(inv.args, "--to");
  const std::string wait = takeOption(inv.args, "--wait");
  if (!inv.args.empty()) {
    return fail(inv, "usage: vembactl calc [--config FILE] [--from DATE] [--to DATE] [--wait SECONDS]");
  }
  std::string why;
  auto headless = Headless::make(inv, {}, why);
  if (!headless) return fail(inv, why);
  app::Services& services = headless->services;
  app::Settings& settings = services.settings();
  const platform::Clock& clock = services.clock;
  if (services.session.CUSER.empty()) services.session.CUSER = "CALC";

  close::CloseOptions options;
  options.otherCalculationWait = std::chrono::seconds(wait.empty() ? 600 : std::atoi(wait.c_str()));
  if (!from.empty() || !to.empty()) {
    const auto first = dateOption(from);
    const auto last = to.empty() ? std::optional<Date>() : dateOption(to);
    if (!first || (!to.empty() && !last)) {
      return fail(inv, "dates are written dd/mm/yyyy (or yyyymmdd)");
    }
    const Date now = storage::CUTDAY(settings.CCUTTM, clock.now().date, clock.now().timeText());
    options.range = close::DayRange{*first, last ? *last : now};
  }

  TerminalScreens screens(inv.out);
  switch (close::CLOSECALC(services, screens, false, options)) {
    case close::CloseResult::Done:
      inv.out << "calculated up to " << settings.CLASTAC.toDmy() << '\n';
      return 0;
    case close::CloseResult::NothingToDo:
      inv.out << "nothing to calculate: the last calculated day is " << settings.CLASTAC.toDmy()
              << '\n';
      return 0;
    case close::CloseResult::Cancelled:
      if (screens.asked) {
        return fail(inv, settings.CLASTAC.isEmpty()
                             ? "nothing has been calculated yet: give --from and --to"
                             : "the range is longer than the automatic run covers: give --from and --to");
      }
      return fail(inv, headless->lastMessage().empty() ? "the range was refused" : headless->lastMessage());
    case close::CloseResult::OtherCalculation:
      return fail(inv, "another station is calculating");
    case close::CloseResult::Failed:
      break;
  }
  return fail(inv, headless->lastMessage().empty() ? "the calculation did not finish" : headless->lastMessage());
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"calc", "calc [--config FILE] [--from DATE] [--to DATE] [--wait SECONDS]",
               "recalculates the daily ledger's charges and balances up to today (or the range "
               "given), printing progress",
               &vemba::cli::runCalc});
