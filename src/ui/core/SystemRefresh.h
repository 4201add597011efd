#pragma once
// `SYSREFRESH()`: lets the window system paint and take input in the middle of a long operation
// (the scale reader and the transfer loops call it). Code without a window passes NoRefresh.

namespace vemba::ui {

class SystemRefresh {
 public:
  virtual ~SystemRefresh() = default;
  virtual void SYSREFRESH() = 0;
};

class NoRefresh final : public SystemRefresh {
 public:
  void SYSREFRESH() override {}
};

}  // namespace vemba::ui
