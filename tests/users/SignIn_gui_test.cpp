// The sign-in dialog, the notice and the exit question on the offscreen platform.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>

#include "support/GuiTest.h"
#include "UserFixture.h"
#include "artwork/Artwork.h"
#include "ui/Bitmap.h"
#include "users/ui/UserScreens.h"

namespace vemba::users {
namespace {

using text::th;
using vemba::testing::find;

// Drives the sign-in dialog (PASSWC), the notice (WELMESS) and the exit question (FINISH) on the
// offscreen platform, each scripted through whenModal before the call that opens it. SetUp writes
// the artwork into the library folder and adds BOSS with password AB. The tests then check the
// session user, the messages and the sound cues that the recording player received.
class SignInDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vemba::testing::app();
    // The welcome picture is loaded from the artwork written here.
    ASSERT_TRUE(artwork::writeArtwork(f.folder() / "library").isOk());
    f.addEmployee("BOSS", th("ผู้จัดการ"), "AB", std::string(30, '6'));
  }
  testing::UserFixture f;
};

TEST_F(SignInDialogTest, LowerCaseCodeAndPasswordSignIn) {
  for (const char* sound : {"TSound01.wav", "loop1.wav"}) f.addSound(sound);
  bool pictureShown = false;
  vemba::testing::whenModal([&](QWidget* dialog) {
    pictureShown = find<ui::Bitmap>(dialog, "welcome")->loaded();
    vemba::testing::typeText(find<QLineEdit>(dialog, "userCode"), QStringLiteral("boss"));
    QTest::keyClick(find<QLineEdit>(dialog, "userCode"), Qt::Key_Tab);
    vemba::testing::typeText(find<QLineEdit>(dialog, "password"), QStringLiteral("ab"));
    vemba::testing::saveScreenshot(dialog, "sign-in");
    vemba::testing::pressAccept(dialog);
  });
  // The code and password typed in lower case still match BOSS and AB.
  EXPECT_TRUE(PASSWC(f.services));
  EXPECT_TRUE(pictureShown);
  EXPECT_EQ(f.session.CUSER, "BOSS");
  // Both sounds are played in this order on a successful sign-in.
  EXPECT_EQ(f.player.fileNames(), (std::vector<std::string>{"TSound01.wav", "loop1.wav"}));
}

TEST_F(SignInDialogTest, AWrongPasswordKeepsTheDialogOpenUntilCancelled) {
  bool stillOpen = false;
  vemba::testing::whenModal([&](QWidget* dialog) {
    vemba::testing::typeText(find<QLineEdit>(dialog, "userCode"), QStringLiteral("BOSS"));
    vemba::testing::typeText(find<QLineEdit>(dialog, "password"), QStringLiteral("XX"));
    vemba::testing::pressAccept(dialog);
    stillOpen = dialog->isVisible();
    EXPECT_TRUE(find<QLineEdit>(dialog, "password")->hasFocus());
    // A second failed attempt still leaves the dialog open, and Escape then cancels it. Each
    // failure shows a message, which gives the two messages counted below.
    vemba::testing::pressAccept(dialog);  // as often as the user likes
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(PASSWC(f.services));
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(f.session.CUSER.empty());
  ASSERT_EQ(f.messages.shown().size(), 2u);
  EXPECT_EQ(f.messages.last()->text, th("ชื่อและรหัสผ่านไม่ถูกต้อง"));
  EXPECT_EQ(f.messages.last()->title, th("ส่วนบันทึกรหัสผ่าน"));
}

TEST_F(SignInDialogTest, TheNoticeShowsTheYardsTextWithoutKeepingChanges) {
  const std::string notice = th("ประกาศ: ชั่งรถถึง 17.00 น.") + "\r\n" + th("บรรทัดสอง");
  // The file is written in binary, so its CRLF line break is stored as written.
  std::ofstream(f.folder() / "DOCFILE.TXT", std::ios::binary) << notice;
  QString shown;
  vemba::testing::whenModal([&](QWidget* dialog) {
    auto* box = find<QPlainTextEdit>(dialog, "noticeText");
    shown = box->toPlainText();
    vemba::testing::typeText(box, QStringLiteral("x"));
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_FALSE(WELMESS(f.services));
  // The CRLF in the file is shown as a single line break.
  EXPECT_EQ(shown, QString::fromUtf8("ประกาศ: ชั่งรถถึง 17.00 น.\nบรรทัดสอง"));
  std::ifstream in(f.folder() / "DOCFILE.TXT", std::ios::binary);
  // The x typed into the box is not saved back, and the file is byte for byte as it was.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), notice);

  std::filesystem::remove(f.folder() / "DOCFILE.TXT");
  EXPECT_FALSE(WELMESS(f.services)) << "without the file nothing opens";
}

TEST_F(SignInDialogTest, TheExitQuestionAnswersAndPlaysItsCues) {
  for (const char* sound : {"TSound08.wav", "TSound09.wav"}) f.addSound(sound);
  for (const bool leave : {false, true}) {
    f.player.clear();
    vemba::testing::whenModal([&](QWidget* dialog) {
      vemba::testing::saveScreenshot(dialog, "exit-question");
      if (leave) {
        vemba::testing::pressAccept(dialog);
      } else {
        QTest::keyClick(dialog, Qt::Key_Escape);
      }
    });
    // FINISH returns the answer. TSound08 plays whenever the question is asked, and TSound09 plays
    // only when leaving.
    EXPECT_EQ(FINISH(f.services), leave);
    std::vector<std::string> cues{"TSound08.wav"};
    if (leave) cues.push_back("TSound09.wav");
    EXPECT_EQ(f.player.fileNames(), cues);
  }
}

}  // namespace
}  // namespace vemba::users
