#pragma once
// A label whose text comes from a callback evaluated again on every REFRESH (or a fixed text),
// with optional colours, font, centring and a transparent background. A caption with "&" hands
// the focus to its buddy control when the accelerator is pressed.

#include <QLabel>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

  // The captions of one column (LabelColumn): each asks for the width of the widest of them,
  // measured when the layout asks, in the fonts they are shown in.
  using Column = std::vector<QPointer<Label>>;
  void joinColumn(std::shared_ptr<Column> column);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  void REFRESH() override;

  // The text shown (CP874), accelerator marks as written.
  std::string shown() const { return m_shown; }

 private:
  std::function<std::string()> m_text;
  std::string m_shown;
  std::shared_ptr<Column> m_column;
};

}  // namespace vemba::ui
