#pragma once
// Prints the tickets and receipts of a weighing or money screen with the ticket engine: the
// screen's own session (its "wdata" standing on the record, its working values and formulas)
// with the program's printing, sounds and error handler.

#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "app/Settings.h"
#include "base/Messages.h"
#include "errors/ErrorSink.h"
#include "platform/Sound.h"
#include "storage/File.h"
#include "tickets/TicketPrinter.h"
#include "print/PrintJob.h"
#include "weighing/TicketPrinter.h"
#include "weighing/WeighingSession.h"

namespace vemba::tickets {

// What every screen's printer shares; the session is the screen's own.
struct ScreenPrinting {
  const app::Settings& settings;
  Messages& messages;
  platform::SoundPlayer& sound;
  print::PrintService& print;
  errors::ErrorSink& errors;
  storage::FileSystem& fs;
  std::function<std::filesystem::path(std::string_view)> resolvePath;
  TicketOptions options;
};

class ScreenTicketPrinter final : public weighing::TicketPrinter {
 public:
  // What `printing` refers to and the session must outlive the printer.
  ScreenTicketPrinter(ScreenPrinting printing, weighing::WeighingSession& session)
      : m_printing(std::move(printing)), m_session(session) {}

  void printTicket(int kind, std::string_view form, std::string_view counterField,
                   bool checkSeal) override;

 private:
  ScreenPrinting m_printing;
  weighing::WeighingSession& m_session;
};

}  // namespace vemba::tickets
