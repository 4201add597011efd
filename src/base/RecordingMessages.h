#pragma once
// A Messages object for tests and for programs without a window: records every box it is
// asked to show and every chooser it is asked to open, and answers questions and choosers from
// a script (then questions from a fixed default, choosers with nothing chosen).

#include <deque>
#include <string>
#include <vector>

#include "base/Messages.h"

namespace vemba {

class RecordingMessages : public Messages {
 public:
  struct Shown {
    MessageKind kind;
    std::string text;   // CP874
    std::string title;  // CP874, the default title filled in
  };

  // Answers the next questions in order; when the script runs out, `fallback` answers.
  void script(std::initializer_list<bool> answers) { m_answers.insert(m_answers.end(), answers); }
  void setFallback(bool answer) { m_fallback = answer; }
  // Answers the next choosers in order (nothing: the user gave up).
  void scriptChoice(std::optional<std::filesystem::path> chosen) {
    m_choices.push_back(std::move(chosen));
  }

  void show(MessageKind kind, std::string_view text, std::string_view title) override {
    record(kind, text, title);
  }
  bool ask(MessageKind kind, std::string_view text, std::string_view title) override {
    record(kind, text, title);
    if (m_answers.empty()) return m_fallback;
    const bool a = m_answers.front();
    m_answers.pop_front();
    return a;
  }
  void run(std::string_view text, std::string_view title,
           const std::function<void()>& action) override {
    record(MessageKind::Run, text, title);
    action();
  }
  std::optional<std::filesystem::path> chooseOpenFile(const FileChoice& choice) override {
    return choose(choice);
  }
  std::optional<std::filesystem::path> chooseSaveFile(const FileChoice& choice) override {
    return choose(choice);
  }
  std::optional<std::filesystem::path> chooseFolder(std::string_view title,
                                                    const std::filesystem::path& folder) override {
    return choose({std::string(title), folder, {}, {}, {}});
  }
  // Every chooser opened, in order.
  const std::vector<FileChoice>& choosers() const { return m_choosers; }

  const std::vector<Shown>& shown() const { return m_shown; }
  const Shown* last() const { return m_shown.empty() ? nullptr : &m_shown.back(); }
  void clear() { m_shown.clear(); }

 private:
  void record(MessageKind kind, std::string_view text, std::string_view title) {
    m_shown.push_back({kind, std::string(text),
                       std::string(title.empty() ? defaultTitle(kind) : title)});
  }
  std::optional<std::filesystem::path> choose(FileChoice choice) {
    m_choosers.push_back(std::move(choice));
    if (m_choices.empty()) return std::nullopt;
    auto chosen = std::move(m_choices.front());
    m_choices.pop_front();
    return chosen;
  }
  std::vector<Shown> m_shown;
  std::vector<FileChoice> m_choosers;
  std::deque<std::optional<std::filesystem::path>> m_choices;
  std::deque<bool> m_answers;
  bool m_fallback = false;
};

}  // namespace vemba
