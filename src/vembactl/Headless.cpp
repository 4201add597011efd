/*
 * Supplies the services a vembactl command needs without a desktop. Messages go to the error
 * stream or to a recorder, and errors are counted and printed there. Printing is refused unless
 * PDF output was requested in a Qt GUI build. Headless::make checks the current folder and, when
 * required, the configuration file, then loads the configuration. The constructor wires these
 * pieces into one services struct that refers to Headless's own members.
 */
#include "vembactl/Headless.h"

#include <filesystem>

#include "base/Cp874.h"
#include "platform/PathResolver.h"
#if defined(QT_GUI_LIB)
#include "tickets/pdf/PdfPrintJob.h"
#endif

namespace vemba::cli {
namespace {

// Refuses every print request: the command prints nothing.
class RefusingPrintService final : public print::PrintService {
 public:
  Result<std::unique_ptr<print::PrintJob>> open(const print::PrintRequest&) override {
    // Every print request fails with Invalid, so a command that tries to print gets an error
    // status.
    return Status::error(StatusCode::Invalid, "this command prints nothing");
  }
  void PRINTERSETUP() override {}
};

}  // namespace

void TerminalMessages::show(MessageKind, std::string_view text, std::string_view title) {
  // The title is trimmed and both texts are converted to UTF-8 for the terminal. The raw CP874
  // text is kept for lastMessage.
  m_err << text::toUtf8(text::trimView(title)) << ": " << text::toUtf8(text) << '\n';
  m_last = std::string(text);
}

// Every question is printed and answered no, so a command never confirms anything.
bool TerminalMessages::ask(MessageKind kind, std::string_view text, std::string_view title) {
  show(kind, text, title);
  return false;
}

void TerminalMessages::run(std::string_view, std::string_view,
                           const std::function<void()>& action) {
  // The title and text are ignored; the action runs at once on the caller's thread.
  action();
}

errors::ErrorAnswer TerminalErrorSink::raise(const errors::ErrorInfo& e) {
  ++m_count;
  m_err << "vembactl: " << text::toUtf8(e.operation) << ": " << text::toUtf8(e.description)
        << '\n';
  // A zero division is answered Zero; every other error is answered Default.
  return e.genCode == errors::GenCode::ZeroDivision ? errors::ErrorAnswer::Zero
                                                    : errors::ErrorAnswer::Default;
}

struct Headless::Parts {
  explicit Parts(bool pdfOutput) {
#if defined(QT_GUI_LIB)
    // The QGuiApplication is created only for PDF output, and printing is switched from the
    // refusing service to the PDF one.
    if (pdfOutput) {
      application = tickets::pdfApplication();
      printing = &pdf;
    }
#else
    (void)pdfOutput;
#endif
  }
#if defined(QT_GUI_LIB)
  std::unique_ptr<QGuiApplication> application;  // fonts and painting need it
  tickets::PdfPrintService pdf;
#endif
  RefusingPrintService refusing;
  print::PrintService* printing = &refusing;
};

std::unique_ptr<Headless> Headless::make(Invocation& inv, HeadlessOptions options,
                                         std::string& why) {
  auto clock = platform::clockFromEnvironment();
  std::error_code ec;
  const auto current = std::filesystem::current_path(ec);
  if (ec) {
    why = "cannot tell the current folder: " + ec.message();
    return nullptr;
  }
  const auto home = app::homeFromEnvironment();
  // The file must exist only when configMustExist is set. The name gets its .INI extension and is
  // resolved as a host path before the check.
  if (options.configMustExist) {
    platform::PathResolver probe(current, home);
    if (!std::filesystem::exists(
            probe.resolveHost(app::ConfigFile::withIniExtension(inv.configPath)))) {
      why = "no configuration file " + inv.configPath;
      return nullptr;
    }
  }
  auto config = app::loadConfiguration(inv.configPath, *clock, current, home);
  return std::unique_ptr<Headless>(
      new Headless(inv, options, std::move(clock), std::move(config)));
}

Headless::Headless(Invocation& inv, HeadlessOptions options,
                   std::unique_ptr<platform::Clock> clock, app::Configuration configuration)
    : m_clock(std::move(clock)),
      config(std::move(configuration)),
      m_terminal(inv.err),
      m_recording(options.recordMessages),
      m_sounds(m_player, "N", config.paths.resolve(platform::PathResolver::join(
                                   config.settings.CDRV1, "sounds"))),
      m_parts(std::make_unique<Parts>(options.pdf)),
      m_errors(inv.err),
      services{config,
               m_files,
               m_recording ? static_cast<Messages&>(m_recorded) : m_terminal,
               m_sounds,
               *m_clock,
               *m_parts->printing,
               m_errors,
               m_openTables,
               m_session} {}

Headless::~Headless() = default;

std::string Headless::lastMessage() const {
  if (!m_recording) return m_terminal.last();
  // With recording on, the result is empty until some message has been recorded.
  return m_recorded.last() != nullptr ? m_recorded.last()->text : std::string();
}

}  // namespace vemba::cli
