#pragma once
// The program's services for a command without a window: the configuration named by
// --config, the files of this machine, messages on the terminal (or recorded for the command to
// print), silent sounds, printing that is refused (or written to PDF files), an error sink that
// prints each run-time error on the error stream, and the list of open tables. Every command
// that opens the yard's tables makes one and passes its services on.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/Configuration.h"
#include "app/Services.h"
#include "app/Sounds.h"
#include "base/RecordingMessages.h"
#include "errors/ErrorSink.h"
#include "errors/OpenTableList.h"
#include "platform/Clock.h"
#include "platform/Sound.h"
#include "print/PrintJob.h"
#include "storage/PosixFileSystem.h"
#include "vembactl/Command.h"

namespace vemba::cli {

// Messages printed on the error stream as "title: text" as they come; questions are answered
// No and choosers with nothing chosen (a command takes its paths as arguments). The last text
// is kept for the command's reason of failure.
class TerminalMessages final : public Messages {
 public:
  explicit TerminalMessages(std::ostream& err) : m_err(err) {}
  void show(MessageKind kind, std::string_view text, std::string_view title) override;
  bool ask(MessageKind kind, std::string_view text, std::string_view title) override;
  void run(std::string_view text, std::string_view title,
           const std::function<void()>& action) override;
  std::optional<std::filesystem::path> chooseOpenFile(const FileChoice&) override { return {}; }
  std::optional<std::filesystem::path> chooseSaveFile(const FileChoice&) override { return {}; }
  std::optional<std::filesystem::path> chooseFolder(std::string_view,
                                                    const std::filesystem::path&) override {
    return {};
  }
  const std::string& last() const { return m_last; }

 private:
  std::ostream& m_err;
  std::string m_last;
};

// Prints each run-time error as "vembactl: OPERATION: DESCRIPTION" on the error stream and lets
// the operation take its default (0 for a division by zero); counts them.
class TerminalErrorSink final : public errors::ErrorSink {
 public:
  explicit TerminalErrorSink(std::ostream& err) : m_err(err) {}
  errors::ErrorAnswer raise(const errors::ErrorInfo& error) override;
  int count() const { return m_count; }

 private:
  std::ostream& m_err;
  int m_count = 0;
};

struct HeadlessOptions {
  // Messages are recorded (recorded()) for the command to print when it likes; otherwise they
  // go to the error stream as they come.
  bool recordMessages = false;
  // Print jobs are written to the PDF file each request names (needs a build with Qt GUI);
  // otherwise every print request is refused.
  bool pdf = false;
  // A configuration file that does not exist is a failure instead of being made with the
  // defaults.
  bool configMustExist = false;
};

class Headless {
 public:
  // Reads the configuration of `inv` as start-up does, with the clock from the environment
  // (VEMBA_NOW). Nothing, with `why` set, when the current folder cannot be told or (with
  // configMustExist) the file is missing.
  static std::unique_ptr<Headless> make(Invocation& inv, HeadlessOptions options,
                                        std::string& why);
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  app::Settings& settings() { return config.settings; }
  const RecordingMessages& recorded() const { return m_recorded; }
  // The text of the last message shown, recorded or printed; empty when there was none.
  std::string lastMessage() const;
  int errorCount() const { return m_errors.count(); }

 private:
  struct Parts;
  Headless(Invocation& inv, HeadlessOptions options, std::unique_ptr<platform::Clock> clock,
           app::Configuration configuration);

  std::unique_ptr<platform::Clock> m_clock;

 public:
  app::Configuration config;

 private:
  storage::PosixFileSystem m_files;
  TerminalMessages m_terminal;
  RecordingMessages m_recorded;
  bool m_recording;
  platform::SilentSoundPlayer m_player;
  app::Sounds m_sounds;
  std::unique_ptr<Parts> m_parts;  // the application object and print service of PDF output
  TerminalErrorSink m_errors;
  errors::OpenTableList m_openTables;
  app::Session m_session;

 public:
  app::Services services;
};

}  // namespace vemba::cli
