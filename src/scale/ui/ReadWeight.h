#pragma once
// READW: one reading of the scale, from the weigh-in or weigh-out button of a weighing screen.

#include <optional>

#include "app/Services.h"
#include "platform/SerialPort.h"
#include "scale/MonotonicClock.h"
#include "scale/ScaleSettings.h"

class QWidget;

namespace vemba::scale {

// What a reading takes beside the program's services (whose messages show the no-signal
// message and whose sounds play the reading's cue 12 and the early-accept beep).
struct ScaleLine {
  platform::SerialPort& port;    // opened on the chosen scale port's device
  const MonotonicClock& clock;  // the steady clock of the reading's timings
};

// Plays sound 12, runs the weight dialog until a weight is taken or the scale is silent, and
// closes the port. Returns the stable weight in kilograms. Without one, shows
// "ไม่สามารถรับสัญญาณน้ำหนักได้ !" in an information box and returns nothing; when the operator
// cancelled the dialog (Esc, the window's close button) it returns nothing without a message.
// The caller stores the weight in cWin or cWout, redraws it, disables the pressed W1/W2
// button, speaks the weight (NSOUND) and gives the save button the focus; without a weight it
// changes nothing.
std::optional<long long> READW(const ScaleSettings& settings, app::Services& services,
                               const ScaleLine& line, QWidget* parent = nullptr);

}  // namespace vemba::scale
