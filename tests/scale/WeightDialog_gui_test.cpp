// The weight dialog bound to the reading: it polls from its timer, closes only when a weight
// may be taken (or the scale is silent), and READW hands back the weight or the message.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <filesystem>
#include <fstream>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "platform/Sound.h"
#include "scale/ScaleReader.h"
#include "scale/ScriptedSerialPort.h"
#include "scale/ui/ReadWeight.h"
#include "scale/ui/WeightDialog.h"
#include "ui/QtLook.h"
#include "ui/core/Color.h"
#include "support/GuiTest.h"
#include "support/TempYard.h"

namespace vemba::scale {
namespace {

using testing::ManualClock;
using testing::ScriptedSerialPort;

// Builds one scale frame from fixed leading bytes followed by the weight field as the scale sends
// it; for example, frameOf("12340") is read by READW as 12340 and shown by the dialog as "12,340
// Kg.".
std::string frameOf(const std::string& field) { return std::string("\x02 0  ") + field; }

class WeightDialogTest : public ::testing::Test {
 protected:
  // Every test starts from the shared application object and a sounds folder holding TSound12.wav,
  // the one file the stable-weight test expects the player to be asked for; the file only has to
  // exist.
  void SetUp() override {
    testing::app();
    settings.NINTERV = 5;
    std::filesystem::create_directories(yard.test.sounds.folder());
    std::ofstream(yard.test.sounds.folder() / "TSound12.wav") << "RIFF";
  }

  // Runs a whole reading through READW on the scripted port and the fixture's clock, so each test
  // can check its result and then what it left in the messages, the player and the port.
  std::optional<long long> readWeight() { return READW(settings, yard.services, {port, clock}); }

  // Gives the colour the label paints its text with; the tests expect green before a weight is
  // stable and red once it is.
  static QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
  }

  ScaleSettings settings;
  ManualClock clock;
  ScriptedSerialPort port{clock};
  testing::TempYard yard{
      {.time = 9 * 3600, .made = testing::TempYard::Tables::OnDemand, .sounds = true}};
  // Both are references into the yard, and READW reports through yard.services, so the checks
  // after a reading see what READW showed and played.
  RecordingMessages& messages = yard.messages;
  platform::RecordingSoundPlayer& player = yard.test.player;
};

// With a stable frame already streaming, READW takes the weight with no click, shows no message,
// plays TSound12.wav once and closes the port exactly once.
TEST_F(WeightDialogTest, ReadwReturnsTheStableWeightWithoutTheOperator) {
  port.stream(frameOf("12340"));
  EXPECT_EQ(readWeight(), 12340);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(player.fileNames(), std::vector<std::string>{"TSound12.wav"});
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(port.closes, 1);
}

TEST_F(WeightDialogTest, ReadwShowsTheNoSignalMessageWhenNothingComes) {
  struct Case {
    const char* name;
    bool openFails;
  };
  // A port that opens but stays silent and a port whose open fails with Busy must end the same
  // way: no weight, one Info message with the no-signal text and title, and a closed port.
  for (const Case c : {Case{"silent scale", false}, Case{"port will not open", true}}) {
    SCOPED_TRACE(c.name);
    // The messages are cleared for each case, so the size check counts only the message from this
    // case.
    messages.clear();
    if (c.openFails) port.openResult = Status::error(StatusCode::Busy, "in use");
    EXPECT_EQ(readWeight(), std::nullopt);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last()->kind, MessageKind::Info);
    EXPECT_EQ(messages.last()->text, text::th("ไม่สามารถรับสัญญาณน้ำหนักได้ !"));
    EXPECT_EQ(messages.last()->title, text::th("  ส่วนการรับค่าน้ำหนัก"));
    EXPECT_FALSE(port.isOpen());
  }
}

TEST_F(WeightDialogTest, ManualAcceptBeepsUntilStableThenCloses) {
  // W.Read 2 makes the dialog wait for the operator's accept even once the weight is stable.
  settings.CWREAD = "2";
  port.stream(
      frameOf("12\x01"
              "40"));  // damaged frames: never a weight
  // The reader is given a callback that plays a tone, so the test can count player requests to see
  // the beep from an early accept.
  ScaleReader reader(settings, port, clock, [this] { player.playTone(900, 55); });
  WeightDialog dialog(reader);
  auto* accept = dialog.findChild<QPushButton*>(QStringLiteral("acceptButton"));
  auto* weight = dialog.findChild<QLabel*>(QStringLiteral("weightLabel"));
  ASSERT_NE(accept, nullptr);
  ASSERT_NE(weight, nullptr);
  // With the port settings left as they are, no port field appears; the last test gets one by
  // setting CCPORT to 9.
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("portEdit")), nullptr);
  EXPECT_EQ(textColour(weight), ui::toQColor(ui::colors::green));
  dialog.show();
  // QTRY runs the event loop until the dialog's timer has opened the port, so the click below
  // reaches a reader that is polling.
  QTRY_VERIFY(reader.portOpened());

  // An accept before the weight is stable does not close the dialog; it only sounds the beep.
  QTest::mouseClick(accept, Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(player.requests().size(), 1u);  // the beep

  // Once a clean frame streams, the timer's polls bring the reader to Stable, and the label shows
  // the weight with a thousands separator.
  port.stream(frameOf("12340"));
  QTRY_VERIFY(reader.state() == ZeroCheck::Stable);
  QTRY_COMPARE(weight->text(), QStringLiteral("12,340 Kg."));
  EXPECT_EQ(textColour(weight), ui::toQColor(ui::colors::red));
  EXPECT_TRUE(dialog.isVisible());  // W.Read 2: the operator takes it
  // The second accept closes the dialog, and the request count stays at 1, so taking a stable
  // weight plays nothing through the callback.
  QTest::mouseClick(accept, Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(player.requests().size(), 1u);
  EXPECT_EQ(reader.result(), 12340);
}

// Esc and the window's close button end the reading without a weight, however the scale
// stands: unsettled, or stable and waiting for the operator's accept.
TEST_F(WeightDialogTest, EscOrTheCloseButtonCancelsWithoutAWeight) {
  struct Case {
    const char* name;
    const char* field;  // what the scale keeps sending
    bool closeButton;   // else Esc
  };
  // With W.Read 2, even the stable case waits for the operator, so only Esc or the close button
  // can end it.
  settings.CWREAD = "2";
  for (const Case c : {Case{"unsettled, Esc", "12\x01" "40", false},
                       Case{"unsettled, close button", "12\x01" "40", true},
                       Case{"stable, Esc", "12340", false}}) {
    SCOPED_TRACE(c.name);
    messages.clear();
    port.stream(frameOf(c.field));
    bool cancelled = false;
    // Only the stable case waits for the label to show the weight, so that Esc reaches a dialog
    // that is stable and waiting for the accept.
    const bool waitStable = std::string(c.field) == "12340";
    // READW blocks inside the dialog's modal loop, so the test acts from a timer callback; drive
    // finds the active modal WeightDialog and re-arms itself every 10 ms until the label exists,
    // the port is open and, if needed, the weight is shown.
    std::function<void()> drive = [&] {
      auto* dialog = qobject_cast<WeightDialog*>(QApplication::activeModalWidget());
      auto* weight = dialog ? dialog->findChild<QLabel*>(QStringLiteral("weightLabel")) : nullptr;
      const bool ready = weight != nullptr && port.isOpen() &&
                         (!waitStable || weight->text() == QStringLiteral("12,340 Kg."));
      if (!ready) {
        QTimer::singleShot(10, drive);
        return;
      }
      if (c.closeButton) {
        // close() acts as the window's close button.
        dialog->close();
      } else {
        QTest::keyClick(dialog, Qt::Key_Escape);
      }
      // This is recorded right after the key or the close, so the checks after READW returns know
      // that the dialog itself went away.
      cancelled = !dialog->isVisible();
    };
    // Queued before READW starts, so it first runs once READW's dialog is processing events.
    QTimer::singleShot(0, drive);
    EXPECT_EQ(readWeight(), std::nullopt);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(messages.shown().empty());  // the operator gave up: no no-signal message
    EXPECT_FALSE(port.isOpen());
  }
}

TEST_F(WeightDialogTest, WithoutADefaultPortTheScaleFieldAsksForOne) {
  // With CCPORT set to 9, the dialog shows a port field and gives it focus.
  settings.CCPORT = "9";
  port.stream(frameOf("00800"));
  ScaleReader reader(settings, port, clock);
  WeightDialog dialog(reader);
  dialog.show();
  auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("portEdit"));
  ASSERT_NE(field, nullptr);
  QTRY_VERIFY(field->hasFocus() || QApplication::focusWidget() == field);

  // One digit is not enough: no device is opened and the dialog stays up.
  QTest::keyClicks(field, QStringLiteral("5"));
  EXPECT_TRUE(port.openedDevices.empty());
  EXPECT_TRUE(dialog.isVisible());

  // After the second digit, the port opens /dev/ttyS1 and the field locks against further edits.
  QTest::keyClicks(field, QStringLiteral("2"));
  EXPECT_EQ(port.openedDevices, std::vector<std::string>{"/dev/ttyS1"});
  EXPECT_TRUE(field->isReadOnly());
  // With no accept click, the dialog closes by itself once polling reads 00800, and the reader
  // holds 800.
  QTRY_VERIFY(!dialog.isVisible());  // polling started and the weight was taken
  EXPECT_EQ(reader.result(), 800);
}

}  // namespace
}  // namespace vemba::scale
