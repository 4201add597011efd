#pragma once
// One reading of the scale: the state behind the weight dialog. It opens the chosen port,
// assembles frames from the indicator's stream on each poll, decides when the weight is stable,
// and says when the dialog may close. Plain C++: the dialog (scale/ui/WeightDialog) only shows
// what it says and runs its poll from a timer; tests drive it with a scripted port and clock.
//
// A weight is handed over only when it is stable: `CSTABLE` readings equal to the first one,
// in consecutive good frames. A frame whose weight field is damaged is never a weight: it
// breaks the run of equal readings and leaves the shown weight as it was.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SerialPort.h"
#include "scale/MonotonicClock.h"
#include "scale/PortSetting.h"
#include "scale/ScaleSettings.h"
#include "base/Color.h"

namespace vemba::scale {

// The zero-check state of a reading.
enum class ZeroCheck {
  WaitingForZero = 0,  // the scale must first show a stable zero (`CZEROW` "1")
  Reading = 1,         // reading, not yet stable
  Stable = 2,          // stable reading
  NoSignal = 3,        // nothing came from the scale for 4 seconds, or the port failed
};

// The weight display's colours.
struct Colours {
  Rgb text;
  Rgb back;
  bool operator==(const Colours&) const = default;
};

// What DISPLAYW did.
enum class Display {
  Polling,     // the port is open: run RCOMM every pollInterval() milliseconds
  ChoosePort,  // no port chosen yet: put the focus on the port field
  NoSignal,    // the port could not be opened or configured: close the dialog
};

class ScaleReader {
 public:
  // Milliseconds without a frame character after which the scale counts as silent.
  static constexpr std::int64_t kSilenceMs = 4000;
  // Characters taken from the port per read.
  static constexpr std::size_t kReadSize = 1024;

  // Resets the reading state and takes the port number from `CCPORT`. `beep` sounds when the
  // accept button is pressed too early (900 Hz for 1/18 s); it may be empty.
  // The references must outlive the reader.
  ScaleReader(const ScaleSettings& settings, platform::SerialPort& port,
              const MonotonicClock& clock, std::function<void()> beep = {});
  ~ScaleReader();
  ScaleReader(const ScaleReader&) = delete;
  ScaleReader& operator=(const ScaleReader&) = delete;

  // The chosen port, '1'..'4', or ' ' while the operator must choose one.
  char portNumber() const { return m_portNumber; }
  bool portChosen() const { return m_portNumber >= '1' && m_portNumber <= '4'; }

  // The port field's validation: true for "1".."4" (letters upper-cased, blanks trimmed), which
  // then becomes the port and DISPLAYW runs; false (the entry refused) otherwise, and when a port
  // was already chosen.
  bool MULTISCL(std::string_view typed);

  // Run once the dialog is shown: with a port chosen, opens it (COPEN) and starts polling;
  // without one, asks for the port field. A port that cannot be opened or configured ends the
  // reading with the no-signal state. Runs only once per reading.
  Display DISPLAYW();

  // Opens and configures the chosen port from its setting; true on success. The reason for a
  // failure is in failure().
  bool COPEN();

  // One poll: reads until one frame is complete and evaluates it, or until the scale has been
  // silent for kSilenceMs. Returns true when the dialog must close (a stable weight taken
  // without the operator, or no signal).
  bool RCOMM();

  // The number in a weight field: the signs and digits in order, a decimal point and blanks
  // dropped ("012.5" is 125; empty is 0). Nothing when the field holds a control character or
  // its signs and digits do not make one number.
  static std::optional<long long> RDVAL(std::string_view field);

  // The accept button: true when the reading may end; otherwise beeps and returns false.
  bool accept();

  // Whether the dialog may close now: a stable weight above 0 (or 0 with `CWZEROA` "1"), no
  // signal, or the operator cancelled.
  bool mayClose() const;

  // The operator gives up the reading (Esc, the window's close button): the dialog may close
  // and no weight is handed over, even a stable one.
  void cancel() { m_cancelled = true; }
  bool cancelled() const { return m_cancelled; }

  // After the dialog has closed: closes the port if it was opened.
  void finish();

  // The weight to hand over: set only when the reading ended stable and was not cancelled.
  std::optional<long long> result() const;

  ZeroCheck state() const { return m_state; }
  long long weight() const { return m_weight; }
  int equalReadings() const { return m_equal; }
  bool portOpened() const { return m_opened; }
  int pollInterval() const { return m_settings.NINTERV > 0 ? m_settings.NINTERV : 1; }

  // The weight as shown: thousands separators, no decimals, " Kg." after it ("12,340 Kg.").
  std::string weightText() const;
  // The weight display's colours, changed only when the state changes to 1 or 2.
  Colours colours() const { return coloursOf(m_shown); }
  static Colours coloursOf(ZeroCheck state);

  // Why the port could not be used (English, for logs and the installer's check); empty when
  // it could.
  const std::string& failure() const { return m_failure; }

 private:
  void evaluate(std::string_view frame);
  bool zeroAllowed() const;
  void noSignal(std::string why);

  const ScaleSettings& m_settings;
  platform::SerialPort& m_port;
  const MonotonicClock& m_clock;
  std::function<void()> m_beep;

  char m_portNumber = ' ';
  PortSetting m_setting;
  bool m_displayed = false;
  bool m_opened = false;
  int m_stable = 3;

  ZeroCheck m_state = ZeroCheck::Reading;
  ZeroCheck m_shown = ZeroCheck::WaitingForZero;
  long long m_weight = 0;
  std::optional<long long> m_previous;  // the reading the run of equal readings repeats
  int m_equal = 0;
  std::string m_failure;
  bool m_cancelled = false;
};

// The weight with thousands separators as the mask "999,999" shows it, trimmed ("-8,000");
// asterisks when it does not fit the mask.
std::string formatWeight(long long weight);

}  // namespace vemba::scale
