#pragma once
// A progress meter: a total and how much of it is done.

#include <QProgressBar>

namespace vemba::ui {

class ProgressMeter : public QProgressBar {
  Q_OBJECT

 public:
  explicit ProgressMeter(QWidget* parent = nullptr);
  void setTotal(int total);
  // Shows `done` of the total and lets the meter paint at once (long work holds the event loop).
  void set(int done);
};

}  // namespace vemba::ui
