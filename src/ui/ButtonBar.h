#pragma once
// A bar of picture buttons (34 × 34 pixels by default) in the order added; a button that starts
// a group has a gap before it. Each has a tooltip and a message for the status bar.

#include <QWidget>
#include <filesystem>
#include <functional>
#include <string_view>

class QHBoxLayout;

namespace vemba::ui {

class BitmapButton;

class ButtonBar : public QWidget {
  Q_OBJECT

 public:
  explicit ButtonBar(QWidget* parent = nullptr, int buttonSize = 34);

  BitmapButton& add(const std::filesystem::path& file, std::string_view tooltip,
                    std::string_view message, std::function<void()> action,
                    bool startsGroup = false);

 private:
  QHBoxLayout* m_layout;
  int m_size;
};

}  // namespace vemba::ui
