#pragma once
// What the weighing logic asks of the screen it runs under: redrawing what it changed. The
// logic never draws itself; a screen implements these, and code without a screen (tests, the
// period close) leaves them as they are here, doing nothing.

#include <string_view>

namespace vemba::weighing {

class ScreenHooks {
 public:
  virtual ~ScreenHooks() = default;

  // The computed fields (net, quantity, amount, total) changed.
  virtual void redrawComputed() {}
  // The merchant balance line (`cSayStat`) changed.
  virtual void redrawBalance() {}
  // The weigh button's tooltip: the balance lines separated by CR LF, or empty when no balance
  // is shown (the button keeps its own tooltip then).
  virtual void setWeighTooltip(std::string_view /*text*/) {}
  // Let the window system repaint every field after a formula chain (`SYSREFRESH`).
  virtual void repaint() {}
};

}  // namespace vemba::weighing
