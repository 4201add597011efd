// The scale reading on a scripted port: frames, stability, the zero check, acceptance, silence.

#include "scale/ScaleReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scale/ScriptedSerialPort.h"

namespace vemba::scale {
namespace {

using testing::ManualClock;
using testing::ScriptedSerialPort;

// Every frame built in this file starts with this character; the noise and cut-frame tests below
// expect the reader to begin assembling a frame only here.
constexpr char kStx = '\x02';

// The default ten-character frame: STX, four head characters (the third frame character is the
// status that may carry the sign bit), five weight characters.
std::string frameOf(const std::string& field, char status = ' ') {
  // For field "12340" and status '\x22' the result is STX, space, '\x22', two spaces, then
  // "12340": ten characters, with the status third. The field must be five characters long for the
  // weight to fill the frame.
  return std::string(1, kStx) + ' ' + status + "  " + field;
}

// A run of equal frames is what makes a reading stable, so most cases are built by repeating one
// frame.
std::vector<std::string> repeat(const std::string& frame, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(times), frame);
}

// Concatenates the parts in the order given, so a case can put a zero run before a weight or a
// damaged frame inside a run.
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The reader is built on first use so a test can set fields of `settings` before construction. It
// shares the fixture's port and clock, so a test can feed bytes and move time around any call.
class Reading : public ::testing::Test {
 protected:
  ScaleReader& reader() {
    if (!m_reader) {
      // The callback only counts beeps, which lets the accept test check how often a refusal was
      // signalled.
      m_reader = std::make_unique<ScaleReader>(settings, port, clock, [this] { ++beeps; });
    }
    return *m_reader;
  }

  // Opens the port and runs one poll per frame, as the timer would, until the reading says the
  // dialog must close. Returns the 1-based poll that closed it, 0 when none did.
  int pollFrames(const std::vector<std::string>& frames) {
    // -1 tells apart a reader that never reached polling from 0, where it polled every frame and
    // stayed open.
    if (reader().DISPLAYW() != Display::Polling) return -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      port.feed(frames[i]);
      // RCOMM may move the clock itself while it waits on the port; the advance below then adds
      // the timer's gap on top of that.
      const bool close = reader().RCOMM();
      // Time moves even on the closing poll, so a later call to pollFrames continues from where a
      // real timer would be.
      clock.advance(reader().pollInterval());
      if (close) return static_cast<int>(i + 1);
    }
    return 0;
  }

  ScaleSettings settings;
  ManualClock clock;
  ScriptedSerialPort port{clock};
  int beeps = 0;

 private:
  std::unique_ptr<ScaleReader> m_reader;
};

// One row of the frame table: the frames fed one per poll and the state expected after the last
// poll made.
struct FrameCase {
  const char* name;
  ScaleSettings settings;
  std::vector<std::string> frames;
  // 1-based, as returned by pollFrames.
  int closesAtPoll;  // 0: the dialog stays open
  ZeroCheck state;
  long long weight;
  std::optional<long long> result;
};

// Starts from default settings and applies one change. Captureless lambdas convert to a function
// pointer, which is why the cases can pass `[](ScaleSettings& s) {...}` straight in.
ScaleSettings with(void (*change)(ScaleSettings&)) {
  ScaleSettings s;
  change(s);
  return s;
}

// Each row runs on its own clock, port and reader, so no run of equal frames carries over between
// cases. The stability rows expect a close at poll CSTABLE + 1: CSTABLE 1 is treated as 2 and
// closes at 3, CSTABLE 5 closes at 6, and the defaults close at 4.
TEST_F(Reading, FramesDecideWhenAWeightIsTaken) {
  const std::string w12340 = frameOf("12340");
  const std::string zero = frameOf("00000");
  const std::string w8000 = frameOf("08000");
  // The literal is split in two because a \x escape swallows every following hex digit; "\x0140"
  // would be a single character, not a control character followed by "40".
  const std::string damaged = frameOf("12\x01" "40");
  const ScaleSettings defaults;
  const auto manual = with([](ScaleSettings& s) { s.CWREAD = "2"; });
  const auto zeroAccepted = with([](ScaleSettings& s) { s.CWZEROA = "1"; });
  const auto zeroFirst = with([](ScaleSettings& s) { s.CZEROW = "1"; });
  const auto minus = with([](ScaleSettings& s) { s.CMINUS = "1"; });
  // clang-format off
  const std::vector<FrameCase> cases = {
      {"stable on the fourth equal frame", defaults, repeat(w12340, 6),
       4, ZeroCheck::Stable, 12340, 12340},
      {"three equal frames are not stable", defaults, repeat(w12340, 3),
       0, ZeroCheck::Reading, 12340, std::nullopt},
      {"W.Read 2 waits for the accept button", manual, repeat(w12340, 8),
       0, ZeroCheck::Stable, 12340, 12340},
      {"a decimal point is dropped", defaults, repeat(frameOf("012.5"), 5),
       4, ZeroCheck::Stable, 125, 125},
      {"stable zero with ZeroA 0 stays open", defaults, repeat(zero, 8),
       0, ZeroCheck::Stable, 0, std::nullopt},
      {"stable zero with ZeroA 1 is taken", zeroAccepted, repeat(zero, 8),
       4, ZeroCheck::Stable, 0, 0},
      {"Zero 1: 8,000 kg is never stable before a zero", zeroFirst, repeat(w8000, 10),
       0, ZeroCheck::WaitingForZero, 8000, std::nullopt},
      {"Zero 1: a zero not yet stable does not count", zeroFirst,
       join({repeat(zero, 3), repeat(w8000, 6)}),
       0, ZeroCheck::WaitingForZero, 8000, std::nullopt},
      {"Zero 1: after a stable zero 8,000 kg is taken", zeroFirst,
       join({repeat(zero, 4), repeat(w8000, 6)}),
       8, ZeroCheck::Stable, 8000, 8000},
      {"Minus 1 with bit 1 set: negative, never stable", minus,
       repeat(frameOf("12340", '\x22'), 8),
       0, ZeroCheck::Reading, -12340, std::nullopt},
      {"Minus 1 with bit 1 clear: positive", minus, repeat(frameOf("12340", '\x21'), 6),
       4, ZeroCheck::Stable, 12340, 12340},
      {"Minus 0 ignores the status bit", defaults, repeat(frameOf("12340", '\x22'), 6),
       4, ZeroCheck::Stable, 12340, 12340},
      {"a change of weight drops stable back", manual,
       join({repeat(w12340, 4), repeat(frameOf("12360"), 1)}),
       0, ZeroCheck::Reading, 12360, std::nullopt},
      {"a damaged frame never counts as a repeat", defaults,
       join({repeat(w12340, 3), {damaged}, repeat(w12340, 3)}),
       0, ZeroCheck::Reading, 12340, std::nullopt},
      {"after a damaged frame the run starts again", defaults,
       join({repeat(w12340, 3), {damaged}, repeat(w12340, 4)}),
       8, ZeroCheck::Stable, 12340, 12340},
      {"damaged frames show no weight", zeroAccepted, repeat(damaged, 6),
       0, ZeroCheck::Reading, 0, std::nullopt},
      {"Stable below 2 works as 2", with([](ScaleSettings& s) { s.CSTABLE = 1; }),
       repeat(w12340, 6), 3, ZeroCheck::Stable, 12340, 12340},
      {"Stable 5 needs six equal frames", with([](ScaleSettings& s) { s.CSTABLE = 5; }),
       repeat(w12340, 8), 6, ZeroCheck::Stable, 12340, 12340},
  };
  // clang-format on
  for (const auto& c : cases) {
    // Labels any failure with the case name, since all cases share one test.
    SCOPED_TRACE(c.name);
    ManualClock caseClock;
    ScriptedSerialPort casePort(caseClock);
    // Built without a beep callback, unlike the fixture's reader.
    ScaleReader r(c.settings, casePort, caseClock);
    ASSERT_EQ(r.DISPLAYW(), Display::Polling);
    int closedAt = 0;
    // Stops after the first close, so frames after it are never fed. "stable on the fourth equal
    // frame" has six frames but ends at poll 4.
    for (std::size_t i = 0; i < c.frames.size() && closedAt == 0; ++i) {
      casePort.feed(c.frames[i]);
      if (r.RCOMM()) closedAt = static_cast<int>(i + 1);
      // A fixed 300 ms step between polls, not pollInterval, so the cases do not depend on the
      // configured interval.
      caseClock.advance(300);
    }
    EXPECT_EQ(closedAt, c.closesAtPoll);
    EXPECT_EQ(r.state(), c.state);
    EXPECT_EQ(r.weight(), c.weight);
    EXPECT_EQ(r.result(), c.result);
    EXPECT_EQ(r.mayClose(), c.result.has_value());
  }
}

// CWREAD "2" keeps the dialog open, so every pollFrames call below feeds all its frames and
// returns 0. Polls add up across calls: one frame gives the "reading" pair, three more make four
// equal frames and the stable pair, and a different weight goes back to the reading pair.
TEST_F(Reading, ColoursFollowTheStateFromGreenOnBlack) {
  settings.CWREAD = "2";
  EXPECT_EQ(reader().colours(), (Colours{vemba::colors::green, vemba::colors::black}));
  // Before any frame the weight is 0, and the text uses the same separators as formatWeight (12340
  // gives "12,340 Kg.").
  EXPECT_EQ(reader().weightText(), "0 Kg.");
  EXPECT_EQ(pollFrames({frameOf("12340")}), 0);
  EXPECT_EQ(reader().colours(), (Colours{vemba::colors::black, vemba::colors::green}));
  EXPECT_EQ(pollFrames(repeat(frameOf("12340"), 3)), 0);
  EXPECT_EQ(reader().colours(), (Colours{vemba::colors::red, vemba::colors::green}));
  EXPECT_EQ(reader().weightText(), "12,340 Kg.");
  EXPECT_EQ(pollFrames({frameOf("12341")}), 0);
  EXPECT_EQ(reader().colours(), (Colours{vemba::colors::black, vemba::colors::green}));
}

// With CZEROW "1" and no zero yet, six equal frames are shown as a weight but never turn the
// colours to the reading or stable pairs.
TEST_F(Reading, ZeroCheckKeepsTheInitialColoursUntilAZero) {
  settings.CZEROW = "1";
  EXPECT_EQ(pollFrames(repeat(frameOf("08000"), 6)), 0);
  EXPECT_EQ(reader().colours(), (Colours{vemba::colors::green, vemba::colors::black}));
  EXPECT_EQ(reader().weightText(), "8,000 Kg.");
}

// Each refused accept beeps once: once before any frame and once after only three equal frames, so
// two beeps. The fourth frame makes the reading stable, and that accept succeeds without a beep
// and records 12340 as the result.
TEST_F(Reading, AcceptBeepsUntilAWeightMayBeTaken) {
  settings.CWREAD = "2";
  EXPECT_FALSE(reader().accept());
  EXPECT_EQ(pollFrames(repeat(frameOf("12340"), 3)), 0);
  EXPECT_FALSE(reader().accept());
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(pollFrames({frameOf("12340")}), 0);
  EXPECT_TRUE(reader().accept());
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(reader().result(), 12340);
}

// CCPORT "3" selects CCPORT3 and devices[2], so the index is the port number minus one. The rate
// field has five digits and only its last four reach the port: "09600" gives 9600, "02400" gives
// 2400, and "19200" gives 9200.
TEST_F(Reading, PortSettingReachesThePortWithFourDigitsOfTheRate) {
  struct Case {
    const char* setting;
    platform::LineSettings line;
  };
  using platform::Parity;
  using platform::StopBits;
  const Case cases[] = {
      {"09600,E,7,1,002,005,005", {9600, Parity::Even, 7, StopBits::One}},
      {"19200,N,8,1,002,005,005", {9200, Parity::None, 8, StopBits::One}},
      {"02400,O,8,2,002,004,006", {2400, Parity::Odd, 8, StopBits::Two}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setting);
    ManualClock caseClock;
    ScriptedSerialPort casePort(caseClock);
    ScaleSettings s;
    s.CCPORT = "3";
    s.CCPORT3 = c.setting;
    s.devices[2] = "/dev/ttyUSB7";
    ScaleReader r(s, casePort, caseClock);
    ASSERT_EQ(r.DISPLAYW(), Display::Polling);
    EXPECT_EQ(casePort.openedDevices, std::vector<std::string>{"/dev/ttyUSB7"});
    ASSERT_EQ(casePort.configured.size(), 1u);
    EXPECT_EQ(casePort.configured[0], c.line);
  }
}

// None of these CCPORT values picks a port, so nothing opens until MULTISCL takes "2". That opens
// "/dev/ttyS1". After the choice the field refuses "3" and no second device is opened.
TEST_F(Reading, WithoutADefaultPortTheOperatorChoosesOne) {
  for (const char* chosen : {"0", "9", " ", "", "A"}) {
    SCOPED_TRACE(chosen);
    ManualClock caseClock;
    ScriptedSerialPort casePort(caseClock);
    ScaleSettings s;
    s.CCPORT = chosen;
    ScaleReader r(s, casePort, caseClock);
    EXPECT_FALSE(r.portChosen());
    EXPECT_EQ(r.portNumber(), ' ');
    EXPECT_EQ(r.DISPLAYW(), Display::ChoosePort);
    EXPECT_FALSE(r.MULTISCL("5"));
    EXPECT_FALSE(r.MULTISCL("0"));
    EXPECT_FALSE(r.MULTISCL("x"));
    EXPECT_TRUE(casePort.openedDevices.empty());
    EXPECT_TRUE(r.MULTISCL("2"));
    EXPECT_EQ(r.portNumber(), '2');
    EXPECT_TRUE(r.portOpened());
    EXPECT_EQ(casePort.openedDevices, std::vector<std::string>{"/dev/ttyS1"});
    EXPECT_FALSE(r.MULTISCL("3"));  // the field is no longer editable
    EXPECT_EQ(casePort.openedDevices.size(), 1u);
  }
}

// Each case fails while the reader is built, before any poll, and must leave the port closed with
// a failure text and no result. Setting fields are rate, parity, data bits, stop bits, start
// character, head length and weight length. Malformed settings open no device.
TEST_F(Reading, APortThatCannotBeUsedEndsWithoutSignal) {
  struct Case {
    const char* name;
    std::string setting;
    Status open;
    Status configure;
    const char* minus;
    int signAt;
    // True when the device was really opened before configure failed.
    bool opened;  // the device was opened (and must be closed again)
  };
  const Status ok = Status::ok();
  const Status busy = Status::error(StatusCode::Busy, "in use");
  const Status refused = Status::error(StatusCode::Unsupported, "rate refused");
  const Case cases[] = {
      {"device will not open", "09600,E,7,1,002,005,005", busy, ok, "0", 3, false},
      {"settings refused", "09600,E,7,1,002,005,005", ok, refused, "0", 3, true},
      {"setting too short", "9600,E,7,1", ok, ok, "0", 3, false},
      {"parity not understood", "09600,X,7,1,002,005,005", ok, ok, "0", 3, false},
      {"start character above 255", "09600,E,7,1,300,005,005", ok, ok, "0", 3, false},
      {"head length 0", "09600,E,7,1,002,000,005", ok, ok, "0", 3, false},
      {"weight length 0", "09600,E,7,1,002,005,000", ok, ok, "0", 3, false},
      {"weight length not digits", "09600,E,7,1,002,005,0x5", ok, ok, "0", 3, false},
      {"sign position outside the frame", "09600,E,7,1,002,005,005", ok, ok, "1", 11, false},
      {"sign position 0", "09600,E,7,1,002,005,005", ok, ok, "1", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualClock caseClock;
    ScriptedSerialPort casePort(caseClock);
    casePort.openResult = c.open;
    casePort.configureResult = c.configure;
    ScaleSettings s;
    s.CCPORT1 = c.setting;
    s.CMINUS = c.minus;
    s.CTLDST = c.signAt;
    ScaleReader r(s, casePort, caseClock);
    EXPECT_EQ(r.DISPLAYW(), Display::NoSignal);
    EXPECT_EQ(r.state(), ZeroCheck::NoSignal);
    EXPECT_FALSE(r.portOpened());
    EXPECT_FALSE(r.failure().empty());
    EXPECT_TRUE(r.mayClose());
    EXPECT_EQ(r.result(), std::nullopt);
    // || binds tighter than ?:, so one open attempt is expected when either the device opened or
    // open itself was refused. "device will not open" counts the refused attempt: 1.
    EXPECT_EQ(casePort.openedDevices.size(), c.opened || !c.open.isOk() ? 1u : 0u);
    EXPECT_FALSE(casePort.isOpen());
    // A reader already in NoSignal asks to close on its first poll.
    EXPECT_TRUE(r.RCOMM());
  }
}

// Nothing is ever fed, so one RCOMM waits the whole silence. The scripted port moves the manual
// clock by the full wait, which makes the elapsed time exactly kSilenceMs.
TEST_F(Reading, NoCharacterForFourSecondsIsNoSignal) {
  ASSERT_EQ(reader().DISPLAYW(), Display::Polling);
  const auto start = clock.milliseconds();
  EXPECT_TRUE(reader().RCOMM());
  EXPECT_EQ(clock.milliseconds() - start, ScaleReader::kSilenceMs);
  EXPECT_EQ(reader().state(), ZeroCheck::NoSignal);
  EXPECT_TRUE(reader().mayClose());
  EXPECT_EQ(reader().result(), std::nullopt);
  reader().finish();
  // finish closes the port once, after the reader gave up on it.
  EXPECT_EQ(port.closes, 1);
}

// Silence after a stable weight ends in NoSignal with no result, so a stable reading is lost if
// the scale then goes silent.
TEST_F(Reading, ASilentScaleAfterAStableWeightIsStillNoSignal) {
  settings.CWREAD = "2";
  EXPECT_EQ(pollFrames(repeat(frameOf("12340"), 4)), 0);
  ASSERT_EQ(reader().state(), ZeroCheck::Stable);
  EXPECT_TRUE(reader().RCOMM());
  EXPECT_EQ(reader().state(), ZeroCheck::NoSignal);
  EXPECT_EQ(reader().result(), std::nullopt);
}

// Noise arrives every 100 ms for 20 seconds but never holds the start character. The poll must
// still end near kSilenceMs. The clock jumps from one arrival to the next, 100 ms apart, and that
// step is the slack allowed above kSilenceMs.
TEST_F(Reading, AStreamWithoutTheStartCharacterIsNoSignalNotAHang) {
  ASSERT_EQ(reader().DISPLAYW(), Display::Polling);
  for (int ms = 0; ms < 20000; ms += 100) port.feedAfter(ms, "ABC123 noise");
  const auto start = clock.milliseconds();
  EXPECT_TRUE(reader().RCOMM());
  EXPECT_EQ(reader().state(), ZeroCheck::NoSignal);
  EXPECT_GE(clock.milliseconds() - start, ScaleReader::kSilenceMs);
  EXPECT_LE(clock.milliseconds() - start, ScaleReader::kSilenceMs + 100);
}

// "340\r\n" comes before the start character and is skipped. The frame is STX, four spaces and
// "12340", split over three arrivals. Gaps of 3000 and 3500 ms each stay under the silence limit,
// though 6500 ms pass in all. The "99999" frame and "tail" arrive in the same read as the frame's
// end and are discarded, so the weight stays 12340.
TEST_F(Reading, AFrameIsAssembledFromTheStartCharacterAcrossReads) {
  settings.CWREAD = "2";
  ASSERT_EQ(reader().DISPLAYW(), Display::Polling);
  port.feed("340\r\n" + std::string(1, kStx) + " ");
  port.feedAfter(3000, "   12");  // each frame character restarts the 4 seconds
  port.feedAfter(6500, "340" + frameOf("99999") + "tail");
  EXPECT_FALSE(reader().RCOMM());
  EXPECT_EQ(reader().weight(), 12340);
  EXPECT_EQ(port.pending(), 0u);  // what followed the frame in that read was dropped
}

// A poll that got part of a frame and then fell silent returns false and stays in Reading with no
// weight, unlike the fully silent poll above. The next poll's "340" has no start character and is
// skipped; only the following frame counts, giving 500.
TEST_F(Reading, AFrameCutOffBySilenceIsDroppedAndTheNextPollStartsAfresh) {
  settings.CWREAD = "2";
  ASSERT_EQ(reader().DISPLAYW(), Display::Polling);
  port.feed(std::string(1, kStx) + "  12");
  EXPECT_FALSE(reader().RCOMM());
  EXPECT_EQ(reader().state(), ZeroCheck::Reading);
  EXPECT_EQ(reader().weight(), 0);
  port.feed("340" + frameOf("00500"));
  EXPECT_FALSE(reader().RCOMM());
  EXPECT_EQ(reader().weight(), 500);
}

TEST_F(Reading, ALostDeviceIsNoSignal) {
  ASSERT_EQ(reader().DISPLAYW(), Display::Polling);
  port.loseDevice();
  EXPECT_TRUE(reader().RCOMM());
  EXPECT_EQ(reader().state(), ZeroCheck::NoSignal);
  // The scripted port's read error says "device lost"; the failure text must carry it.
  EXPECT_NE(reader().failure().find("lost"), std::string::npos);
}

TEST_F(Reading, TheCommonContinuousFormatReadsWithItsOwnPortSetting) {
  // STX, three status bytes, six weight digits, six tare digits, CR: a head of four and a
  // weight of six; the sign is bit 1 of the third character; the tare after the frame is
  // dropped.
  settings.CCPORT1 = "09600,E,7,1,002,004,006";
  // The third character is '\x32' in the negative frame and '\x30' in the positive one; they
  // differ only in bit 1.
  settings.CMINUS = "1";
  settings.CWREAD = "2";
  const std::string negative = std::string(1, kStx) +
                               "\x21\x32\x20"
                               "001500"
                               "000000\r";
  const std::string positive = std::string(1, kStx) +
                               "\x21\x30\x20"
                               "001500"
                               "000000\r";
  // Five negative frames never become stable. The four positive frames that follow make a new run,
  // so a change of sign restarts the count.
  EXPECT_EQ(pollFrames(repeat(negative, 5)), 0);
  EXPECT_EQ(reader().weight(), -1500);
  EXPECT_EQ(reader().state(), ZeroCheck::Reading);
  EXPECT_EQ(pollFrames(repeat(positive, 4)), 0);
  EXPECT_EQ(reader().weight(), 1500);
  EXPECT_EQ(reader().state(), ZeroCheck::Stable);
}

// Per the table, RDVAL skips spaces, drops a decimal point, takes one leading sign and stops at
// letters ("12kg" gives 12). It refuses control characters, a sign after digits, a doubled or lone
// sign, and a value too large to hold. Blank or empty input gives 0.
TEST(ScaleReaderRdval, KeepsSignsAndDigitsAndRefusesDamagedFields) {
  struct Case {
    const char* field;
    std::optional<long long> value;
  };
  const Case cases[] = {
      {"12340", 12340},
      {"012.5", 125},
      {" 1 234", 1234},
      {"-0120", -120},
      {"+500", 500},
      {"", 0},
      {"     ", 0},
      {"12kg", 12},
      {"12\x01"
       "40",
       std::nullopt},
      {"\r1234", std::nullopt},
      {"12-40", std::nullopt},
      {"--5", std::nullopt},
      {"-", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(ScaleReader::RDVAL(c.field), c.value);
  }
}

// The mask holds six places and a minus takes one of them. 999999 and -99999 fit, while 1000000
// and -100000 both become seven asterisks.
TEST(ScaleReaderWeightText, UsesTheSixDigitMaskWithSeparators) {
  struct Case {
    long long weight;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},          {125, "125"},        {12340, "12,340"},    {999999, "999,999"},
      {-8000, "-8,000"}, {-99999, "-99,999"}, {1000000, "*******"}, {-100000, "*******"}};
  for (const auto& c : cases) EXPECT_EQ(formatWeight(c.weight), c.text) << c.weight;
}

}  // namespace
}  // namespace vemba::scale
