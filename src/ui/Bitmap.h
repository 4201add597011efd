#pragma once
// A picture from a file (the yard's `library` folder), with an optional click action and the
// hand cursor while the action is set. A file that cannot be read shows nothing.

#include <QLabel>
#include <filesystem>
#include <functional>

namespace vemba::ui {

class Bitmap : public QLabel {
  Q_OBJECT

 public:
  explicit Bitmap(const std::filesystem::path& file, QWidget* parent = nullptr);
  Bitmap& onClick(std::function<void(int x, int y)> action);
  bool loaded() const { return m_loaded; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(int, int)> m_onClick;
  bool m_loaded = false;
};

}  // namespace vemba::ui
