#pragma once
// The serial-port seam: what the scale reader and the line transfer need from a serial line,
// with no Qt in sight. The real port is platform/qt/QtSerialPort; tests script one.
//
// The calls mirror the communication calls of the original platform: open by device
// (OPENCOMM), line settings from a text such as "COM2:9600,N,8,1" (BUILDCOMMDCB) applied to the
// port (SETCOMMSTATE), a read that never waits (READCOMM), write (WRITECOMM), read-and-clear the
// error state (GETCOMMERROR) and close (CLOSECOMM).

#include <cstddef>
#include <string>
#include <string_view>

#include "base/Status.h"

namespace vemba::platform {

enum class Parity { None, Even, Odd, Mark, Space };
enum class StopBits { One, OneAndHalf, Two };

// How the line runs: rate, parity, character size and stop bits.
struct LineSettings {
  int baudRate = 9600;
  Parity parity = Parity::None;
  int dataBits = 8;  // 5 to 8
  StopBits stopBits = StopBits::One;

  bool operator==(const LineSettings&) const = default;
};

// BUILDCOMMDCB: reads "COM2:9600,N,8,1" or just "9600,N,8,1" (blanks around the parts allowed;
// parity N, E, O, M or S in either case; data bits 5-8; stop bits 1, 1.5 or 2). The "COMn:"
// prefix names the port and is not part of the result. Fails with Invalid, naming the part that
// is not understood, when the text is not such a setting or the rate is not above 0.
Result<LineSettings> parseLineSettings(std::string_view text);

// The settings as "9600,E,7,1", the form parseLineSettings reads.
std::string formatLineSettings(const LineSettings& settings);

// One serial line. Not thread-safe; used from the thread that opened it.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // OPENCOMM: opens the device (a path such as /dev/ttyS1) with empty queues: whatever the
  // device held from before the open is dropped, so a reader never takes old characters for
  // new ones. Fails with NotFound, Busy or IoError and a reason fit for a log; the port stays
  // closed then.
  virtual Status open(const std::string& device) = 0;

  // SETCOMMSTATE: applies the line settings. REQUIRES: open. Fails with Unsupported when the
  // device refuses a setting (a rate it cannot run, say). A pseudo-terminal has no line: it
  // takes the rate and ignores parity and character size.
  virtual Status configure(const LineSettings& settings) = 0;

  // READCOMM: copies up to `max` characters that are already waiting into `buffer` and returns
  // their number at once (0 when none). Fails (IoError) only when the port is lost, for
  // example a USB adapter pulled out; line errors go to the error state instead.
  virtual Result<std::size_t> read(char* buffer, std::size_t max) = 0;

  // Waits at most `milliseconds` for a character to arrive; true when one is waiting. Returns
  // at once when one is already waiting. Lets a reader wait without spinning.
  virtual bool waitForInput(int milliseconds) = 0;

  // WRITECOMM: queues the bytes for sending and returns how many were taken.
  virtual Result<std::size_t> write(std::string_view bytes) = 0;

  // Waits at most `milliseconds` until every queued byte has left; true when the queue is empty.
  virtual bool drain(int milliseconds) = 0;

  // GETCOMMERROR: returns the error state (0 = no error; otherwise a device-specific code) and
  // clears it.
  virtual int takeError() = 0;

  // CLOSECOMM: closes the port; harmless when it is not open.
  virtual void close() = 0;

  virtual bool isOpen() const = 0;
};

}  // namespace vemba::platform
