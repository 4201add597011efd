#pragma once
// A button that shows a picture from the yard's `library` folder instead of a caption, with a
// tooltip, a status-bar message and the hand cursor. Like a push button it first leaves the
// focused field with its check. A picture that cannot be read leaves the tooltip as caption.

#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string_view>

namespace vemba::ui {

class BitmapButton : public QToolButton {
  Q_OBJECT

 public:
  BitmapButton(const std::filesystem::path& file, std::string_view tooltip,
               std::function<void()> action, QWidget* parent = nullptr);

  BitmapButton& message(std::string_view statusText);
  BitmapButton& sizePixels(int width, int height);
  // Leave the focused field without running its check (a cancel or close button).
  BitmapButton& actsWithoutCheck(bool on);

  void ENABLE() { setEnabled(true); }
  void DISABLE() { setEnabled(false); }
  void press();

 private:
  std::function<void()> m_action;
  bool m_withoutCheck = false;
};

}  // namespace vemba::ui
