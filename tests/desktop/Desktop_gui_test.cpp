// The desktop from sign-in to the end on the offscreen platform: sign in, the period summary
// when it is due, the main window, the exit question, and the loop ending.

#include "desktop/Desktop.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "artwork/Artwork.h"
#include "ui/core/SystemRefresh.h"
#include "support/GuiTest.h"
#include "users/UserFixture.h"

namespace vemba::desktop {
namespace {

using vemba::testing::find;

// Refuses every print job, so nothing in this run can print; the printer set-up does nothing.
class NoPrinting final : public print::PrintService {
 public:
  Result<std::unique_ptr<print::PrintJob>> open(const print::PrintRequest&) override {
    return Status::error(StatusCode::Unsupported, "no printing in tests");
  }
  void PRINTERSETUP() override {}
};

TEST(Desktop, SignsInRunsTheDueSummaryShowsTheMainWindowAndEndsAfterTheExitQuestion) {
  vemba::testing::app();
  testing::UserFixture f;
  // Writes the artwork files into the fixture's library folder before the desktop is built.
  ASSERT_TRUE(artwork::writeArtwork(f.folder() / "library").isOk());
  for (const char* cue : {"TSound01.wav", "TSound02.wav", "TSound08.wav", "TSound09.wav"}) f.addSound(cue);
  // The employee's code and password are stored in upper case, all thirty rights at '6'. The
  // sign-in below types them in lower case and still expects CUSER to be "BOSS".
  f.addEmployee("BOSS", "Boss", "AB", std::string(30, '6'));

  platform::FixedClock& clock = f.temp.clock;
  app::Configuration& config = f.config;
  config.settings.CFONT0 = "MS Sans Serif";
  config.settings.CHEIGHT0 = "-10";
  // With this last-close date the run expects the quiet period summary once, before any main
  // window.
  config.settings.CLASTAC = *Date::fromYmd(2026, 2, 27);
  platform::RecordingLauncher launcher;
  NoPrinting printing;
  ui::NoRefresh refresh;
  users::Access access{f.session, f.messages};
  Services services{{config, f.files, f.messages, f.sounds, clock, printing, f.errors, f.openTables,
                     f.session},
                    f.player, launcher, refresh, access};
  ScreenTable screens;
  std::vector<std::string> events;
  // Replaces the period summary with a recorder, so its place in the order can be checked.
  screens.quietPeriodSummary = [&] { events.push_back("period summary"); };
  Desktop desktop(services, screens, nullptr);

  // Answers the next modal dialog, the sign-in, by typing the code, tabbing to the password and
  // accepting.
  vemba::testing::whenModal([&](QWidget* signIn) {
    vemba::testing::typeText(find<QLineEdit>(signIn, "userCode"), QStringLiteral("boss"));
    QTest::keyClick(find<QLineEdit>(signIn, "userCode"), Qt::Key_Tab);
    vemba::testing::typeText(find<QLineEdit>(signIn, "password"), QStringLiteral("ab"));
    vemba::testing::pressAccept(signIn);
  });
  // Once the main window stands, ask to leave: the first answer is no, the second yes.
  auto* poll = new QTimer(&vemba::testing::app());
  int asked = 0;
  // Every 10 ms this waits until the main window is visible and no modal is open, so each exit
  // question is answered before the next close.
  QObject::connect(poll, &QTimer::timeout, [&] {
    MainWindow* window = desktop.mainWindow();
    if (window == nullptr || !window->frame().isVisible() || QApplication::activeModalWidget()) return;
    // After two questions it stops. The second answer accepts, which lets the event loop end.
    if (asked == 2) return;
    ++asked;
    // It opens at the screen's available size, with or without a window manager.
    const QSize available = window->frame().screen()->availableGeometry().size();
    // Only the first pass compares the frame size with the screen's available size; later passes
    // rely on the maximised state alone.
    const bool full = asked > 1 || window->frame().size() == available;
    events.push_back(window->frame().isMaximized() && full ? "main window maximised" : "main window");
    const bool leave = asked == 2;
    vemba::testing::whenModal([leave](QWidget* question) {
      leave ? vemba::testing::pressAccept(question) : vemba::testing::pressCancel(question);
    });
    // Closing the frame raises the exit question answered by the handler queued just above.
    window->frame().close();
  });
  poll->start(10);

  // Runs the whole start-up, from sign-in through summary and main window to exit, and returns the
  // exit code.
  const int code = runStartUp(desktop, config.settings, f.session, clock.today());
  poll->stop();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(f.session.CUSER, "BOSS");
  EXPECT_EQ(events, (std::vector<std::string>{"period summary", "main window maximised",
                                              "main window maximised"}));
  EXPECT_EQ(f.player.fileNames(), (std::vector<std::string>{"TSound01.wav", "TSound02.wav", "TSound08.wav",
                                                            "TSound08.wav", "TSound09.wav"}));
  EXPECT_EQ(desktop.mainWindow(), nullptr) << "closed and gone when the loop ends";
  // Height0 "-10" is expected to give the application font a pixel size of 10.
  EXPECT_EQ(QApplication::font().pixelSize(), 10) << "the base font from [Font] Font0, Height0";
}

}  // namespace
}  // namespace vemba::desktop
