#pragma once
// A serial port for tests: bytes arrive when the test says, on a clock the test moves. Waiting
// for input moves the clock to the next arrival (or by the whole wait when none is due), so a
// 4-second silence takes no time at all.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/SerialPort.h"
#include "scale/MonotonicClock.h"

namespace vemba::testing {

class ManualClock final : public scale::MonotonicClock {
 public:
  std::int64_t milliseconds() const override { return m_now; }
  void advance(std::int64_t ms) { m_now += ms; }
  void setTo(std::int64_t ms) { m_now = ms; }

 private:
  std::int64_t m_now = 1'000'000;
};

class ScriptedSerialPort final : public platform::SerialPort {
 public:
  explicit ScriptedSerialPort(ManualClock& clock) : m_clock(clock) {}

  // Bytes that are waiting now.
  void feed(std::string bytes) { feedAfter(0, std::move(bytes)); }
  // Bytes that arrive `ms` milliseconds from now.
  void feedAfter(std::int64_t ms, std::string bytes) {
    m_arrivals.push_back({m_clock.milliseconds() + ms, std::move(bytes)});
  }
  // An indicator that sends continuously: whenever nothing else is due, a read gets one copy
  // of `frame` (empty: stop sending).
  void stream(std::string frame) { m_stream = std::move(frame); }
  // The next read fails as if the device were pulled out.
  void loseDevice() { m_lost = true; }

  Status openResult = Status::ok();
  Status configureResult = Status::ok();

  // What the reader did to the port.
  std::vector<std::string> openedDevices;
  std::vector<platform::LineSettings> configured;
  int closes = 0;
  std::string written;

  Status open(const std::string& device) override {
    openedDevices.push_back(device);
    m_open = openResult.isOk();
    while (m_open && waiting()) m_arrivals.pop_front();  // a port opens with empty queues
    return openResult;
  }
  Status configure(const platform::LineSettings& settings) override {
    configured.push_back(settings);
    return configureResult;
  }
  Result<std::size_t> read(char* buffer, std::size_t max) override {
    if (m_lost) return Status::error(StatusCode::IoError, "device lost");
    std::size_t n = 0;
    while (n < max && !m_arrivals.empty() && m_arrivals.front().at <= m_clock.milliseconds()) {
      auto& front = m_arrivals.front();
      const std::size_t take = std::min(max - n, front.bytes.size());
      front.bytes.copy(buffer + n, take);
      front.bytes.erase(0, take);
      n += take;
      if (front.bytes.empty()) m_arrivals.pop_front();
    }
    if (n == 0 && !m_stream.empty()) {
      n = std::min(max, m_stream.size());
      m_stream.copy(buffer, n);
    }
    return n;
  }
  bool waitForInput(int milliseconds) override {
    if (waiting() || !m_stream.empty()) return true;
    const std::int64_t until = m_clock.milliseconds() + milliseconds;
    if (!m_arrivals.empty() && m_arrivals.front().at <= until) {
      m_clock.setTo(m_arrivals.front().at);
      return true;
    }
    m_clock.setTo(until);
    return false;
  }
  Result<std::size_t> write(std::string_view bytes) override {
    written.append(bytes);
    return bytes.size();
  }
  bool drain(int) override { return true; }
  int takeError() override { return 0; }
  void close() override {
    m_open = false;
    ++closes;
  }
  bool isOpen() const override { return m_open; }

  // Bytes not yet read, due or not.
  std::size_t pending() const {
    std::size_t n = 0;
    for (const auto& a : m_arrivals) n += a.bytes.size();
    return n;
  }

 private:
  struct Arrival {
    std::int64_t at;
    std::string bytes;
  };
  bool waiting() const {
    return !m_arrivals.empty() && m_arrivals.front().at <= m_clock.milliseconds();
  }

  ManualClock& m_clock;
  std::deque<Arrival> m_arrivals;
  bool m_open = false;
  bool m_lost = false;
  std::string m_stream;
};

}  // namespace vemba::testing
