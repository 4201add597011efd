#pragma once
// A label whose text comes from a callback evaluated again on every REFRESH (or a fixed text),
// with optional colours, font, centring and a transparent background. A caption with "&" hands
// the focus to its buddy control when the accelerator is pressed.

#include <QLabel>
#include <functional>
#include <string>

#include "ui/Control.h"
#include "print/FontStyle.h"

namespace vemba::ui {

class Label : public QLabel, public Control {
  Q_OBJECT

 public:
  explicit Label(std::function<std::string()> text, QWidget* parent = nullptr);

  Label& colors(Rgb text, Rgb background);
  Label& textColor(Rgb text);
  Label& useFont(const print::FontStyle& font);
  Label& centered();
  Label& transparent();
  // The control that takes the focus when the caption's accelerator is pressed.
  Label& buddyOf(QWidget* control);

  void REFRESH() override;

  // The text shown (CP874), accelerator marks as written.
  std::string shown() const { return m_shown; }

 private:
  std::function<std::string()> m_text;
  std::string m_shown;
};

}  // namespace vemba::ui
