#pragma once
// The message seam: every information box, alert, question, wait box and file or folder
// chooser of the program goes through one Messages object, so tests answer questions and
// choosers from a script and see what was shown. All texts are CP874. An empty title means the
// box's default title.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemba {

enum class MessageKind { Info, Alert, Stop, YesNo, NoYes, Run };

// What a file chooser (`CGETFILE`) shows: its title, the folder it starts in, the name it
// proposes and its one filter, a name with the patterns it lists ("*.TXT").
struct FileChoice {
  std::string title;  // CP874
  std::filesystem::path folder;
  std::string proposedName;  // CP874; may be empty
  std::string filterName;    // CP874
  std::vector<std::string> patterns;
};

class Messages {
 public:
  virtual ~Messages() = default;

  // MSGINFO, MSGALERT, MSGSTOP: show the text and wait for OK.
  virtual void show(MessageKind kind, std::string_view text, std::string_view title) = 0;
  // MSGYESNO (Yes is the default button), MSGNOYES (No is the default): true when Yes.
  virtual bool ask(MessageKind kind, std::string_view text, std::string_view title) = 0;
  // MSGRUN: shows the text in a small box while `action` runs, then closes the box.
  virtual void run(std::string_view text, std::string_view title,
                   const std::function<void()>& action) = 0;

  // The file chosen to read, or nothing when the user gave up.
  virtual std::optional<std::filesystem::path> chooseOpenFile(const FileChoice& choice) = 0;
  // The file chosen to write, or nothing when the user gave up. The chooser asks no overwrite
  // question: the caller asks its own.
  virtual std::optional<std::filesystem::path> chooseSaveFile(const FileChoice& choice) = 0;
  // The folder chosen, starting in `folder`, or nothing when the user gave up.
  virtual std::optional<std::filesystem::path> chooseFolder(std::string_view title,
                                                            const std::filesystem::path& folder) = 0;

  void info(std::string_view text, std::string_view title = {}) {
    show(MessageKind::Info, text, title);
  }
  void alert(std::string_view text, std::string_view title = {}) {
    show(MessageKind::Alert, text, title);
  }
  void stop(std::string_view text, std::string_view title = {}) {
    show(MessageKind::Stop, text, title);
  }
  bool yesNo(std::string_view text, std::string_view title = {}) {
    return ask(MessageKind::YesNo, text, title);
  }
  bool noYes(std::string_view text, std::string_view title = {}) {
    return ask(MessageKind::NoYes, text, title);
  }
};

// The default title of each kind of box ("Information", "Alert", "Stop", "Select an option",
// "Please, wait...").
std::string_view defaultTitle(MessageKind kind);

}  // namespace vemba
