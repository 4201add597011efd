#pragma once
// A timer: an interval in milliseconds and an action, run on the user-interface thread by the
// event loop that is running (that of the innermost open dialog), never alongside other work.
// `ACTIVATE` starts it, `DEACTIVATE` stops it, `END` stops it for good.

#include <QObject>
#include <QTimer>
#include <functional>

namespace vemba::ui {

class Timer : public QObject {
  Q_OBJECT

 public:
  Timer(int intervalMs, std::function<void()> action, QObject* owner = nullptr);

  void ACTIVATE();
  void DEACTIVATE();
  void END();

  bool isActive() const { return m_timer.isActive(); }
  int interval() const { return m_timer.interval(); }
  void setInterval(int ms) { m_timer.setInterval(ms); }

 private:
  QTimer m_timer;
  std::function<void()> m_action;
  bool m_ended = false;
};

}  // namespace vemba::ui
