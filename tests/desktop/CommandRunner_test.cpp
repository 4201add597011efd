/*
 * Tests how CommandRunner handles a CommandEntry, which holds a title, a right number, a command
 * and a client-side command. It reads the user's right from the session's CTRUSTEE string at the
 * right number minus one. A '0' there shows the refusal message. Any other digit passes, and that
 * digit is the level handed to the screen registered in ScreenTable. A command with no registered
 * screen shows an Info message instead, but only after the rights check. The fixture records every
 * screen run in `ran` as a (command, level) pair.
 */
#include "desktop/CommandRunner.h"

#include <gtest/gtest.h>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"

namespace vemba::desktop {
namespace {

using text::th;

class CommandRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.CSERVER = "Y";
    // All thirty rights start at '1', so every guarded entry passes at level 1 unless a test
    // changes one.
    session.CTRUSTEE = std::string(30, '1');
    // Only these four commands get recording screens; any other command, such as TRKPROC1, takes
    // the not-built path.
    for (Command c : {Command::COMSTATUS, Command::FILESERVER1, Command::FILECLIENT1, Command::VARSET}) {
      screens.set(c, [this, c](int level) { ran.emplace_back(c, level); });
    }
  }
  app::Settings settings;
  app::Session session;
  RecordingMessages messages;
  users::Access access{session, messages};
  ScreenTable screens;
  CommandRunner runner{settings, messages, access, screens};
  std::vector<std::pair<Command, int>> ran;
};

TEST_F(CommandRunnerTest, ChecksTheRightFirstThenRunsTheScreenWithTheUsersLevel) {
  // Right 10 is read from index 9, and its '4' becomes the level passed to the screen.
  session.CTRUSTEE[9] = '4';
  runner.run({th("บันทึกยอดบัญชีพ่อค้า"), 10, Command::COMSTATUS, {}});
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0], std::pair(Command::COMSTATUS, 4));

  // Right 26 at index 25 set to '0' refuses VARSET, so only the message is added and `ran` keeps
  // its single run.
  session.CTRUSTEE[25] = '0';
  runner.run({th("กำหนดค่าระบบ"), 26, Command::VARSET, {}});
  EXPECT_EQ(ran.size(), 1u) << "refused: nothing opens";
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.last()->text, th("คุณไม่มีอำนาจที่จะใช้คำสั่งนี้"));
}

TEST_F(CommandRunnerTest, AScreenNotBuiltYetSaysSoOnlyAfterTheRightsCheck) {
  // TRKPROC1 has no screen, so the Info message's title is the entry's title with two leading
  // spaces.
  runner.run({th("ชั่งรับซื้อเข้า"), 1, Command::TRKPROC1, {}});
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.last()->kind, MessageKind::Info);
  EXPECT_EQ(messages.last()->title, th("  ชั่งรับซื้อเข้า"));

  messages.clear();
  // With right 1 refused, the refusal replaces the not-built message, which shows the check comes
  // first.
  session.CTRUSTEE[0] = '0';
  runner.run({th("ชั่งรับซื้อเข้า"), 1, Command::TRKPROC1, {}});
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.last()->text, th("คุณไม่มีอำนาจที่จะใช้คำสั่งนี้"));

  messages.clear();
  session.CTRUSTEE = std::string(30, ' ');
  // Right number 0 skips the check even with every right blank.
  runner.run({"NotePad", 0, Command::NOTEPAD, {}});
  EXPECT_EQ(messages.shown().size(), 1u) << "an unguarded entry asks no rights";
  EXPECT_NE(messages.last()->text, th("คุณไม่มีอำนาจที่จะใช้คำสั่งนี้"));
}

TEST_F(CommandRunnerTest, AClientStationRunsTheClientSideOfATransfer) {
  const CommandEntry modem{th("โอนข้อมูลผ่าน Modem"), 20, Command::FILESERVER1, Command::FILECLIENT1};
  // CSERVER "Y" picks the entry's first command, while "N" or empty picks the client-side one.
  for (const auto& [server, expected] : {std::pair{"Y", Command::FILESERVER1}, std::pair{"N", Command::FILECLIENT1},
                                         std::pair{"", Command::FILECLIENT1}}) {
    settings.CSERVER = server;
    ran.clear();
    runner.run(modem);
    ASSERT_EQ(ran.size(), 1u) << server;
    EXPECT_EQ(ran[0].first, expected) << '"' << server << '"';
  }
}

}  // namespace
}  // namespace vemba::desktop
