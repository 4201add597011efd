#pragma once
// The message boxes of the program on Qt (`MSGINFO`, `MSGALERT`, `MSGSTOP`, `MSGYESNO`,
// `MSGNOYES`, `MSGRUN`): modal, owned by the active window, with the default titles
// "Information", "Alert", "Stop" and "Select an option" when the title is empty. MSGYESNO has
// Yes as its default button, MSGNOYES No. MSGRUN shows its text (default "Please, wait...")
// centred in a small box while the action runs. The choosers are the platform's file and folder
// dialogs, owned by the active window; the save chooser asks no overwrite question.
// QtRefresh is `SYSREFRESH()` on Qt: pending painting and input are processed.

#include "base/Messages.h"
#include "ui/core/SystemRefresh.h"

namespace vemba::ui {

class QtMessages final : public Messages {
 public:
  void show(MessageKind kind, std::string_view text, std::string_view title) override;
  bool ask(MessageKind kind, std::string_view text, std::string_view title) override;
  void run(std::string_view text, std::string_view title, const std::function<void()>& action) override;
  std::optional<std::filesystem::path> chooseOpenFile(const FileChoice& choice) override;
  std::optional<std::filesystem::path> chooseSaveFile(const FileChoice& choice) override;
  std::optional<std::filesystem::path> chooseFolder(std::string_view title,
                                                    const std::filesystem::path& folder) override;
};

class QtRefresh final : public SystemRefresh {
 public:
  void SYSREFRESH() override;
};

}  // namespace vemba::ui
