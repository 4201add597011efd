#pragma once
// The serial port of the platform, on QSerialPort. Works with or without a running event loop:
// reads and waits pull from the device directly, so a command-line program and a timer inside a
// modal dialog use it the same way. Device paths are taken as they are (/dev/ttyS0,
// /dev/ttyUSB0, a pseudo-terminal or a link to one).

#include <memory>

#include "platform/SerialPort.h"

class QSerialPort;

namespace vemba::platform {

class QtSerialPort final : public SerialPort {
 public:
  QtSerialPort();
  ~QtSerialPort() override;
  QtSerialPort(const QtSerialPort&) = delete;
  QtSerialPort& operator=(const QtSerialPort&) = delete;

  Status open(const std::string& device) override;
  Status configure(const LineSettings& settings) override;
  Result<std::size_t> read(char* buffer, std::size_t max) override;
  bool waitForInput(int milliseconds) override;
  Result<std::size_t> write(std::string_view bytes) override;
  bool drain(int milliseconds) override;
  int takeError() override;
  void close() override;
  bool isOpen() const override;

 private:
  void dropBacklog();

  std::unique_ptr<QSerialPort> m_port;
  std::string m_device;
  bool m_pseudoTerminal = false;
};

}  // namespace vemba::platform
