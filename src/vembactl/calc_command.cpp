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

#include "app/Configuration.h"
#include "base/Cp874.h"
#include "close/CloseCalc.h"
#include "platform/Clock.h"
#include "storage/PosixFileSystem.h"
#include "storage/WorkingDay.h"
#include "vembactl/Command.h"

namespace vemba::cli {
namespace {

// Messages of the calculation printed on the error stream; questions are answered No.
class TerminalMessages : public Messages {
 public:
  explicit TerminalMessages(std::ostream& err) : m_err(err) {}
  void show(MessageKind, std::string_view text, std::string_view title) override {
    m_err << text::toUtf8(text::trimView(title)) << ": " << text::toUtf8(text) << '\n';
    m_last = std::string(text);
  }
  bool ask(MessageKind kind, std::string_view text, std::string_view title) override {
    show(kind, text, title);
    return false;
  }
  void run(std::string_view, std::string_view, const std::function<void()>& action) override {
    action();
  }
  const std::string& last() const { return m_last; }

 private:
  std::ostream& m_err;
  std::string m_last;
};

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
  const auto clock = platform::clockFromEnvironment();
  std::error_code ec;
  const auto current = std::filesystem::current_path(ec);
  if (ec) return fail(inv, "cannot tell the current folder: " + ec.message());
  auto config = app::loadConfiguration(inv.configPath, *clock, current, app::homeFromEnvironment());
  app::Settings& settings = config.settings;
  if (settings.CUSER.empty()) settings.CUSER = "CALC";

  close::CloseOptions options;
  options.otherCalculationWait = std::chrono::seconds(wait.empty() ? 600 : std::atoi(wait.c_str()));
  if (!from.empty() || !to.empty()) {
    const auto first = dateOption(from);
    const auto last = to.empty() ? std::optional<Date>() : dateOption(to);
    if (!first || (!to.empty() && !last)) {
      return fail(inv, "dates are written dd/mm/yyyy (or yyyymmdd)");
    }
    const Date now = storage::CUTDAY(settings.CCUTTM, clock->now().date, clock->now().timeText());
    options.range = close::DayRange{*first, last ? *last : now};
  }

  TerminalMessages messages(inv.err);
  storage::PosixFileSystem fs;
  close::CloseParts parts{settings,
                          messages,
                          *clock,
                          fs,
                          config.paths.resolve(settings.CDRV1),
                          config.paths.resolve(settings.CDRV2),
                          config.paths.resolve(settings.CDRV4),
                          &config.file};
  TerminalScreens screens(inv.out);
  switch (close::CLOSECALC(parts, screens, false, options)) {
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
      return fail(inv, messages.last().empty() ? "the range was refused" : messages.last());
    case close::CloseResult::OtherCalculation:
      return fail(inv, "another station is calculating");
    case close::CloseResult::Failed:
      break;
  }
  return fail(inv, messages.last().empty() ? "the calculation did not finish" : messages.last());
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"calc", "calc [--config FILE] [--from DATE] [--to DATE] [--wait SECONDS]",
               "recalculates the daily ledger's charges and balances up to today (or the range "
               "given), printing progress",
               &vemba::cli::runCalc});
