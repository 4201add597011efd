/*
 * Reads a weight from a serial scale for a weighing dialog. The port comes from CCPORT or from a
 * typed digit via MULTISCL. DISPLAYW opens it, and each RCOMM call polls for one frame. evaluate
 * turns a frame into a weight and a state: waiting for zero, reading, stable or no signal. accept,
 * mayClose and result all use the same rule: a stable weight above zero, or zero when allowed.
 * finish closes the port, and the destructor calls it.
 */
#include "scale/ScaleReader.h"

#include <algorithm>
#include <climits>

#include "base/Cp874.h"

namespace vemba::scale {
namespace {

// Switches are compared after trimming, so " 1 " counts as on.
bool isSwitch(const std::string& setting, std::string_view on) { return text::trim(setting) == on; }

}  // namespace

ScaleReader::ScaleReader(const ScaleSettings& settings, platform::SerialPort& port,
                         const MonotonicClock& clock, std::function<void()> beep)
    : m_settings(settings), m_port(port), m_clock(clock), m_beep(std::move(beep)) {
  // At least two equal readings are demanded after the first, so stability always needs three
  // identical frames in a row.
  m_stable = std::max(2, settings.CSTABLE);
  // With CZEROW on, a weight counts only after the scale has first shown a stable zero. m_shown
  // starts in the waiting state either way.
  m_state = isSwitch(settings.CZEROW, "1") ? ZeroCheck::WaitingForZero : ZeroCheck::Reading;
  m_shown = ZeroCheck::WaitingForZero;
  const std::string chosen = text::trim(settings.CCPORT);
  // Only the first character is looked at: " 3" selects COM3, while "5" or an empty entry leaves
  // the port to be typed.
  if (!chosen.empty() && chosen[0] >= '1' && chosen[0] <= '4') m_portNumber = chosen[0];
}

ScaleReader::~ScaleReader() { finish(); }

bool ScaleReader::MULTISCL(std::string_view typed) {
  // A port from CCPORT or an earlier entry cannot be replaced.
  if (portChosen()) return false;
  const std::string entry = text::upper(text::trim(typed));
  if (entry.size() != 1 || entry[0] < '1' || entry[0] > '4') return false;
  m_portNumber = entry[0];
  // Opens the chosen port at once, so the next poll can read.
  DISPLAYW();
  return true;
}

Display ScaleReader::DISPLAYW() {
  // The checks run in order: a lost signal outranks an open port, and the port is opened only once
  // a number is known.
  if (m_state == ZeroCheck::NoSignal) return Display::NoSignal;
  if (m_opened) return Display::Polling;
  if (!portChosen()) return Display::ChoosePort;
  if (!COPEN()) {
    // The timer would never start, so neither a reading nor the silence could end the dialog:
    // end it as a reading without signal.
    m_state = ZeroCheck::NoSignal;
    return Display::NoSignal;
  }
  m_opened = true;
  return Display::Polling;
}

bool ScaleReader::COPEN() {
  m_failure.clear();
  // m_portNumber holds the digit character, so '3' becomes port 3 and "COM3".
  const int number = m_portNumber - '0';
  const std::string comName = "COM" + std::string(1, m_portNumber);
  auto setting = parsePortSetting(m_settings.portSetting(number));
  if (!setting) {
    m_failure = comName + ": " + setting.status().message();
    return false;
  }
  // CTLDST is a 1-based position in the frame. Keeping it within 1..frameLength is what lets
  // evaluate index the frame without a further check.
  if (isSwitch(m_settings.CMINUS, "1") &&
      (m_settings.CTLDST < 1 || m_settings.CTLDST > setting->frameLength())) {
    // The sign could not be read, and a negative weight would pass for a positive one.
    m_failure = comName + ": the sign position " + std::to_string(m_settings.CTLDST) +
                " lies outside the frame of " + std::to_string(setting->frameLength()) +
                " characters";
    return false;
  }
  const std::string& device = m_settings.devices[static_cast<std::size_t>(number - 1)];
  if (device.empty()) {
    m_failure = comName + ": no device is set for this port";
    return false;
  }
  const Status opened = m_port.open(device);
  (void)m_port.takeError();
  if (!opened) {
    m_failure = comName + ": " + opened.message();
    return false;
  }
  const Status configured = m_port.configure(setting->line);
  (void)m_port.takeError();
  if (!configured) {
    m_failure = comName + ": " + configured.message();
    // The port opened a moment ago is closed again, so a failed COPEN leaves it closed.
    m_port.close();
    return false;
  }
  // Stored only on success, so RCOMM reads with a fully checked setting.
  m_setting = *setting;
  return true;
}

bool ScaleReader::RCOMM() {
  // Returns true when the dialog may end. A lost signal ends it at once.
  if (m_state == ZeroCheck::NoSignal) return true;
  if (!m_opened) return false;

  std::string frame;
  const auto frameLength = static_cast<std::size_t>(m_setting.frameLength());
  frame.reserve(frameLength);
  std::int64_t last = m_clock.milliseconds();
  char buffer[kReadSize];
  while (true) {
    const auto got = m_port.read(buffer, sizeof buffer);
    (void)m_port.takeError();
    if (!got) {
      noSignal(got.status().message());
      return true;
    }
    for (std::size_t i = 0; i < *got; ++i) {
      const auto c = static_cast<unsigned char>(buffer[i]);
      // Bytes before the start character are skipped. The start character itself is the frame's
      // first byte and counts toward headLength.
      if (frame.empty() && c != m_setting.startChar) continue;
      // The silence counts from the last character that belongs to a frame. A stream that
      // never holds the start character (a wrong rate, say) is silence too, not an endless
      // poll with the dialog frozen.
      last = m_clock.milliseconds();
      frame.push_back(buffer[i]);
      if (frame.size() == frameLength) {
        evaluate(frame);  // what follows the frame in this read is dropped
        // With CWREAD "2" a frame never ends the poll, so reading continues. Otherwise the dialog
        // may close once the weight is acceptable.
        return !isSwitch(m_settings.CWREAD, "2") && mayClose();
      }
    }
    const std::int64_t quiet = m_clock.milliseconds() - last;
    if (quiet >= kSilenceMs) break;
    // Only an empty read waits, and only for the silence time that remains.
    if (*got == 0) m_port.waitForInput(static_cast<int>(kSilenceMs - quiet));
  }
  if (frame.empty()) {
    noSignal("no frame from the scale for 4 seconds");
    return true;
  }
  return false;  // a frame cut off by silence is dropped; the next poll starts afresh
}

void ScaleReader::evaluate(std::string_view frame) {
  int sign = 1;
  if (isSwitch(m_settings.CMINUS, "1")) {
    const auto status =
        static_cast<unsigned char>(frame[static_cast<std::size_t>(m_settings.CTLDST - 1)]);
    // Bit 0x02 of the status byte at CTLDST marks a negative weight.
    if ((status & 0x02) != 0) sign = -1;
  }
  // The weight field ends the frame: its last weightLength characters.
  const auto value =
      RDVAL(frame.substr(frame.size() - static_cast<std::size_t>(m_setting.weightLength)));
  if (value) {
    const long long reading = *value * sign;
    if (m_previous && *m_previous == reading) {
      // The count is capped at m_stable. For example, readings 100, 100 and 100 give counts 0, 1
      // and 2, which is stable when m_stable is 2.
      m_equal = std::min(m_equal + 1, m_stable);
    } else {
      m_previous = reading;
      m_equal = 0;
    }
    m_weight = reading;
  } else {
    // A damaged frame says nothing about the weight: the shown weight stays, and the run of
    // equal readings must start again from the next good frame.
    m_previous.reset();
    m_equal = 0;
  }

  // A stable zero releases the wait. The following check then marks that zero itself Stable in the
  // same call.
  if (m_state == ZeroCheck::WaitingForZero && m_weight == 0 && m_equal >= m_stable) {
    m_state = ZeroCheck::Reading;
  }
  if (m_state != ZeroCheck::WaitingForZero) {
    // Negative weights are never Stable, however steady they are.
    m_state = (m_equal >= m_stable && m_weight >= 0) ? ZeroCheck::Stable : ZeroCheck::Reading;
  }
  m_shown = m_state;
}

// Keeps only signs and digits, so " 12.5kg" reads as 125 and "-0012" as -12. Any control character
// rejects the field, and a field with no sign or digit reads as 0.
std::optional<long long> ScaleReader::RDVAL(std::string_view field) {
  std::string kept;
  for (char ch : field) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 32) return std::nullopt;
    if (ch == '+' || ch == '-' || (ch >= '0' && ch <= '9')) kept.push_back(ch);
  }
  if (kept.empty()) return 0;
  std::size_t at = 0;
  bool negative = false;
  if (kept[0] == '+' || kept[0] == '-') {
    negative = kept[0] == '-';
    at = 1;
  }
  if (at == kept.size()) return std::nullopt;  // a sign alone
  long long value = 0;
  for (; at < kept.size(); ++at) {
    if (kept[at] < '0' || kept[at] > '9') return std::nullopt;  // a sign after digits: garbled
    const int digit = kept[at] - '0';
    // Stops before value * 10 + digit would exceed LLONG_MAX.
    if (value > (LLONG_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

bool ScaleReader::zeroAllowed() const { return isSwitch(m_settings.CWZEROA, "1"); }

bool ScaleReader::accept() {
  // A refused weight beeps when a beep callback was given.
  if (m_state == ZeroCheck::Stable && (m_weight > 0 || zeroAllowed())) return true;
  if (m_beep) m_beep();
  return false;
}

bool ScaleReader::mayClose() const {
  // A cancel, an acceptable stable weight or a lost signal each let the dialog close.
  return m_cancelled || (m_state == ZeroCheck::Stable && (m_weight > 0 || zeroAllowed())) ||
         m_state == ZeroCheck::NoSignal;
}

void ScaleReader::finish() {
  // Safe to call twice: only the first call after an open closes the port.
  if (!m_opened) return;
  m_opened = false;
  m_port.close();
  (void)m_port.takeError();
}

std::optional<long long> ScaleReader::result() const {
  // Yields a weight only under the same rule as accept(). A cancel or a lost signal gives nothing.
  if (m_cancelled) return std::nullopt;
  if (m_state == ZeroCheck::Stable && (m_weight > 0 || zeroAllowed())) return m_weight;
  return std::nullopt;
}

void ScaleReader::noSignal(std::string why) {
  m_state = ZeroCheck::NoSignal;
  m_failure = std::move(why);
}

std::string ScaleReader::weightText() const { return formatWeight(m_weight) + " Kg."; }

Colours ScaleReader::coloursOf(ZeroCheck state) {
  using namespace vemba::colors;
  // Reading and Stable share green as their second colour. Every other state, WaitingForZero and
  // NoSignal, gets green and black.
  switch (state) {
    case ZeroCheck::Reading:
      return {black, green};
    case ZeroCheck::Stable:
      return {red, green};
    default:
      return {green, black};
  }
}

std::string formatWeight(long long weight) {
  const bool negative = weight < 0;
  // The magnitude is taken in unsigned arithmetic, so even LLONG_MIN converts without overflow.
  const std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(weight)
                                                     : static_cast<unsigned long long>(weight));
  // Six digit positions; a minus sign takes one of them.
  if (digits.size() + (negative ? 1 : 0) > 6) return "*******";
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Commas group thousands from the right: 12345 gives "12,345", and -12345 uses all six
    // positions as "-12,345". A seven-digit value or -123456 gives the asterisks instead.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

}  // namespace vemba::scale
