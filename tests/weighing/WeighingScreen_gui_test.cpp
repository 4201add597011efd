// The weighing screen's window driven as an operator drives it, with scale-sim on a
// pseudo-terminal behind the real serial port: a weigh-in and a weigh-out by keyboard, then the
// record and the ledger checked in the tables; a picture of every kind's screen.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "artwork/Artwork.h"
#include "base/RecordingMessages.h"
#include "base/Cp874.h"
#include "codes/ui/CodeScreens.h"
#include "platform/Sound.h"
#include "support/GuiTest.h"
#include "weighing/RecordingPrinter.h"
#include "weighing/SessionFixture.h"
#include "weighing/ui/TruckPrompt.h"
#include "weighing/ui/WeighingScreens.h"

extern char** environ;

namespace vemba::weighing {
namespace {

namespace fs = std::filesystem;
using testing::ymd;

// scale-sim on a pseudo-terminal linked as `link`, showing `weights` ("12340,4340": one per
// reading in turn), ended with the object.
class ScaleSim {
 public:
  ScaleSim(const fs::path& link, const std::string& weights) {
    const std::string sim = (fs::path(VEMBA_BINARY_DIR) / "tools" / "scale-sim" / "scale-sim");
    std::vector<std::string> argv = {sim, "--pty", link.string(), "--weight",
                                     weights, "--rate", "20", "--seconds", "60"};
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (::posix_spawn(&m_pid, sim.c_str(), &actions, nullptr, args.data(), environ) != 0) {
      m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    for (int i = 0; i < 250 && !fs::exists(link); ++i) ::usleep(20000);
  }
  ~ScaleSim() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
  }
  bool running() const { return m_pid > 0; }

 private:
  pid_t m_pid = -1;
};

class WeighingWindowTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    testing::app();
    if (!fs::exists(fs::path(VEMBA_BINARY_DIR) / "tools" / "scale-sim" / "scale-sim")) {
      GTEST_SKIP() << "scale-sim is not built";
    }
    yard.add("Company", {{"CODE", std::string("M01")}, {"NAME", std::string("Merchant one")},
                         {"CREDIT", -1}});
    yard.add("Farmer", {{"CODE", std::string("F01")}, {"NAME", std::string("Somchai")}});
    yard.add("Product", {{"CODE", std::string("P01")}, {"NAME", std::string("Rice")}});
    services.session.CUSER = "U1";
    services.session.CTRUSTEE = std::string(30, '6');
    ASSERT_TRUE(artwork::writeArtwork(yard.tables / "library").isOk());  // the buttons' pictures
    link = yard.root / "scale";
    scaleSettings.devices[0] = link.string();
    scaleSettings.CCPORT = "1";
    scaleSettings.NINTERV = 50;
  }

  // Opens the screen of `kind` with the real picker, prompt, list and serial scale, and runs
  // `drive` on its window; returns when the window has closed.
  void runScreen(int kind, const std::function<void(QWidget*)>& drive) {
    openSession(kind);
    ASSERT_TRUE(session->close().isOk());  // the screen opens the tables itself
    codes::QtCodePicker picker(session->tables());
    SerialScale scale(scaleSettings, services);
    WeighingScreen screen(
        kind, ScreenParts{*session, picker, printer, scale,
                          [](WeighingContext& c) { return GETTRUCK(c, true); },
                          [this](grid::RowSource& rows) { return chooseTicket(rows, messages); }});
    ASSERT_TRUE(screen.open());
    testing::whenModal(drive);
    showWeighingScreen(screen, yard.tables / "library");
    screen.close();
  }

  // Presses a button's key on the window, as the operator does; the window is active again
  // afterwards (a prompt or reading window it opened has taken that from it).
  static void key(QWidget* window, int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target != nullptr && target->window() == window ? target : window,
                    static_cast<Qt::Key>(k), m);
    if (!window->isVisible()) return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window, 5000);
  }
  // Types into the focused field and leaves it with Enter.
  static void typeAndEnter(const QString& text) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    testing::typeText(focused, text);
    QTest::keyClick(focused, Qt::Key_Return);
  }
  static QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QString();
  }
  // The plate prompt, when it comes up: the plate typed and accepted with Enter.
  static void answerPlate(QWidget* screen, const QString& plate) {
    testing::whenModal(
        [plate](QWidget* prompt) {
          auto* field = testing::find<QLineEdit>(prompt, "plateEdit");
          ASSERT_NE(field, nullptr);
          field->setFocus();
          testing::typeText(field, plate);
          auto* accept = testing::find<QPushButton>(prompt, "acceptButton");
          ASSERT_NE(accept, nullptr);
          accept->click();
        },
        screen);
  }

  fs::path link;
  scale::ScaleSettings scaleSettings;
  testing::RecordingPrinter printer;
};

TEST_F(WeighingWindowTest, OperatorWeighsATruckInAndOutByKeyboard) {
  ScaleSim sim(link, "12340,4340");  // in loaded, out empty
  ASSERT_TRUE(sim.running());
  {
    runScreen(1, [&](QWidget* window) {
      answerPlate(window, QStringLiteral("80-1234"));
      key(window, Qt::Key_F2);  // weigh
      EXPECT_EQ(focusName(), QStringLiteral("company"));
      typeAndEnter(QStringLiteral("M01"));
      EXPECT_EQ(focusName(), QStringLiteral("farmer"));
      typeAndEnter(QStringLiteral("F01"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the name stays
      typeAndEnter(QStringLiteral("P01"));
      key(window, Qt::Key_F7);  // W1: the reading window takes the stable weight
      EXPECT_TRUE(testing::waitFor([&] { return session->values().cWin == 12340; }));
      testing::saveScreenshot(window, "weighing_weigh_in");
      key(window, Qt::Key_F10);  // save
      EXPECT_EQ(session->values().cStep, Step::Browse);
      key(window, Qt::Key_X, Qt::AltModifier);
    });
  }
  openSession(1);
  ASSERT_EQ(*wdata().recCount(), 1u);
  ASSERT_TRUE(wdata().goTo(1).isOk());
  EXPECT_EQ(text::trim(*wdata().text(*wdata().fieldIndex("STAT"))), "1");
  EXPECT_EQ(*wdata().number(*wdata().fieldIndex("WIN")), 12340);
  EXPECT_EQ(text::trim(*wdata().text(*wdata().fieldIndex("FMNAME"))), "Somchai");
  session.reset();

  clock.set(DateTime{ymd(2026, 3, 2), 11 * 3600});
  {
    runScreen(1, [&](QWidget* window) {
      answerPlate(window, QStringLiteral("80-1234"));
      key(window, Qt::Key_F2);  // the open ticket is found: weigh-out
      EXPECT_EQ(session->values().cStep, Step::WeighOut);
      messages.script({true});  // print the ticket
      key(window, Qt::Key_F8);  // W2
      EXPECT_TRUE(testing::waitFor([&] { return session->values().cWout == 4340; }));
      EXPECT_EQ(session->values().cNet, 8000);
      testing::saveScreenshot(window, "weighing_weigh_out");
      key(window, Qt::Key_F10);
      key(window, Qt::Key_X, Qt::AltModifier);
    });
  }
  openSession(1);
  ASSERT_TRUE(wdata().goTo(1).isOk());
  EXPECT_EQ(text::trim(*wdata().text(*wdata().fieldIndex("STAT"))), "2");
  EXPECT_EQ(*wdata().number(*wdata().fieldIndex("WOUT")), 4340);
  EXPECT_EQ(statusValue(ymd(2026, 3, 2), "M01", "P_IN"), 8000);
  EXPECT_EQ(statusValue(ymd(2026, 3, 2), "M01", "M_BUY"), 36000);
  EXPECT_EQ(statusValue(ymd(2026, 3, 2), "M01", "Q_W1"), 1);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].form, "Ticket12");
}

TEST_F(WeighingWindowTest, ClosingIsRefusedWhileAStepIsOpenAndEveryKindHasItsPicture) {
  runScreen(1, [&](QWidget* window) {
    answerPlate(window, QStringLiteral("70-1"));
    key(window, Qt::Key_F2);
    key(window, Qt::Key_X, Qt::AltModifier);

    EXPECT_TRUE(window->isVisible());  // refused: cancel first
    key(window, Qt::Key_Escape);       // cancel
    EXPECT_EQ(session->values().cStep, Step::Browse);
    key(window, Qt::Key_X, Qt::AltModifier);
  });
  for (int kind = 1; kind <= 6; ++kind) {
    runScreen(kind, [kind](QWidget* window) {
      auto* weigh = testing::find<QToolButton>(window, "weigh");
      ASSERT_NE(weigh, nullptr);
      EXPECT_TRUE(weigh->toolTip().endsWith(QStringLiteral("(F2)")));
      testing::saveScreenshot(window, ("weighing_kind" + std::to_string(kind)).c_str());
      key(window, Qt::Key_X, Qt::AltModifier);
    });
  }
}

}  // namespace
}  // namespace vemba::weighing
