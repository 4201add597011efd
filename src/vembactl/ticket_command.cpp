// vembactl ticket FORM TABLE RECNO [--config FILE] (--pdf OUT.pdf | --printer NAME) [--count]:
// prints one stored record of a transaction table with a ticket form, as the screens print it
// (tables open as the screen opens them, the record's working values loaded, the seal
// checked), to a PDF file or to a printer of the system. A yard tries its edited forms with
// it. The print counter moves only with --count. Faulty form lines are listed on the error
// stream and make the exit code 1; the rest of the ticket is printed.
//
// --printer hands the pages, as PDF, to the system's print command (`lp -d NAME`; the
// environment variable VEMBA_LP names another command taking the same arguments).

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>
#include <sys/wait.h>

#include "base/Cp874.h"
#include "tickets/RecordValues.h"
#include "tickets/TicketPrinter.h"
#include "vembactl/Command.h"
#include "vembactl/Headless.h"
#include "weighing/FieldRead.h"
#include "weighing/WeighingSession.h"
#include "yard/TableCatalog.h"

namespace vemba::cli {
namespace {

int kindOf(std::string_view table) {
  for (int kind = 1; kind <= 9; ++kind) {
    if (text::equalsIgnoreCase(yard::transactionTable(kind).name, table)) return kind;
  }
  return 0;
}

// Runs `command -d printer file` and waits for it; its exit code, or -1 when it cannot run.
int runPrintCommand(const std::string& command, const std::string& printer,
                    const std::filesystem::path& file) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    const std::string path = file.string();
    ::execlp(command.c_str(), command.c_str(), "-d", printer.c_str(), path.c_str(),
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int runTicket(Invocation& inv) {
  const std::string pdf = takeOption(inv.args, "--pdf");
  const std::string printerName = takeOption(inv.args, "--printer");
  const bool count = takeFlag(inv.args, "--count");
  const char* usage =
      "usage: vembactl ticket FORM TABLE RECNO [--config FILE] (--pdf OUT.pdf | --printer NAME) "
      "[--count]";
  if (inv.args.size() != 3 || (pdf.empty() == printerName.empty())) return fail(inv, usage);
#if !defined(QT_GUI_LIB)
  return fail(inv, "this build has no PDF output (built without Qt)");
#endif
  const std::string form = inv.args[0];
  const int kind = kindOf(inv.args[1]);
  if (kind == 0) return fail(inv, "no transaction table " + inv.args[1] + " (Wdata1-Wdata6, Money1, Money2, Stock)");
  char* end = nullptr;
  const unsigned long recno = std::strtoul(inv.args[2].c_str(), &end, 10);
  if (end == inv.args[2].c_str() || *end != '\0' || recno == 0) {
    return fail(inv, "RECNO must be a record number from 1 on, not " + inv.args[2]);
  }

  std::string why;
  auto headless = Headless::make(
      inv, {.recordMessages = true, .pdf = true, .configMustExist = true}, why);
  if (!headless) return fail(inv, why);
  app::Services& services = headless->services;
  app::Settings& settings = services.settings();
  app::Session& user = services.session;
  if (text::trim(user.CUSER).empty()) user.CUSER = "VEMBACTL";

  weighing::WeighingSession session(kind, services);
  auto shownMessages = [&] {
    for (const auto& m : headless->recorded().shown()) {
      inv.err << "vembactl: " << text::toUtf8(text::trim(m.text)) << '\n';
    }
  };
  if (!session.open()) {
    shownMessages();
    return fail(inv, "cannot open the tables of " + inv.args[1]);
  }
  storage::Table& wdata = session.wdata();
  auto records = wdata.recCount();
  if (!records || recno > *records) {
    return fail(inv, inv.args[1] + " has no record " + inv.args[2]);
  }
  if (Status s = wdata.goTo(static_cast<std::uint32_t>(recno)); !s) return fail(inv, s.message());
  tickets::loadRecordValues(kind, session.workspace(), session.values(), settings);

  std::filesystem::path out = pdf.empty() ? std::filesystem::path() : std::filesystem::absolute(pdf);
  if (out.empty()) {
    out = std::filesystem::temp_directory_path() /
          ("vemba-ticket-" + std::to_string(::getpid()) + ".pdf");
  }
  tickets::TicketOptions options;
  options.pdfFile = out;
  options.count = count;
  const auto ticket = tickets::ticketFormFor(kind, weighing::textOf(wdata, "STAT"));
  tickets::TicketPrinter printer(services, session.tables(), session.environment(), options);
  const bool printed = printer.PROPRN(form, ticket.counterField, ticket.sealCheck);
  shownMessages();
  if (!printed) return fail(inv, "nothing was printed");

  if (!printerName.empty()) {
    const char* custom = std::getenv("VEMBA_LP");
    const std::string command = custom != nullptr && *custom != '\0' ? custom : "lp";
    const int code = runPrintCommand(command, printerName, out);
    std::error_code ec;
    std::filesystem::remove(out, ec);
    if (code != 0) {
      return fail(inv, "the print command " + command + " -d " + printerName + " failed" +
                           (code < 0 ? std::string() : " (exit code " + std::to_string(code) + ")"));
    }
    inv.out << "printed on " << printerName << '\n';
  } else {
    inv.out << "written to " << out.string() << '\n';
  }
  if (headless->errorCount() > 0) {
    inv.err << "vembactl: " << headless->errorCount() << " form line(s) could not be printed\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"ticket",
               "ticket FORM TABLE RECNO [--config FILE] (--pdf OUT.pdf | --printer NAME) [--count]",
               "prints a stored record with a ticket form to a PDF file or a printer",
               &vemba::cli::runTicket});
