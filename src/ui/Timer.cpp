/*
 * Wraps a precise QTimer whose timeouts run the action through runAction inside a "timer" trail
 * frame. After END sets m_ended, ACTIVATE no longer restarts the timer, while DEACTIVATE still
 * allows a restart.
 */
#include "ui/Timer.h"

#include "errors/Trail.h"
#include "ui/Actions.h"

namespace vemba::ui {

Timer::Timer(int intervalMs, std::function<void()> action, QObject* owner)
    : QObject(owner), m_action(std::move(action)) {
  m_timer.setInterval(intervalMs);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] {
    errors::TrailFrame trail("timer");
    runAction(m_action);
  });
}

void Timer::ACTIVATE() {
  if (!m_ended) m_timer.start();
}

void Timer::DEACTIVATE() { m_timer.stop(); }

void Timer::END() {
  m_timer.stop();
  m_ended = true;
}

}  // namespace vemba::ui
