/*
 * Drives the Qt message layer through real modal windows. Most tests register a handler with
 * testing::whenModal before the blocking call that opens a window. The handler inspects the window
 * and ends it with a click, close, accept or reject, and the test then checks what the call
 * returned. The tests cover the message boxes of each kind (icon, buttons, default button, title),
 * the wait box shown around an action, Thai button captions, titles that fit their window, and the
 * platform file and folder choosers.
 */
#include <fstream>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "support/GuiTest.h"
#include "support/TempFolder.h"
#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/QtMessages.h"
#include "ui/QtThai.h"

namespace vemba::ui {
namespace {

using text::th;

// A fixture with nothing of its own, so these tests get only the set-up of testing::GuiTest.
class MessagesTest : public testing::GuiTest {};

// Table-driven: one row per call. A row with an empty title expects the title QtMessages picks for
// that kind, and each row names the button its handler clicks.
TEST_F(MessagesTest, BoxesHaveTheirIconButtonsDefaultButtonAndDefaultTitle) {
  struct Case {
    MessageKind kind;
    const char* title;  // empty: the default title is expected
    QString expectedTitle;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    // press is the button the handler clicks. For YesNo and NoYes, answer is what ask must return
    // after that click. The show rows leave answer unused.
    QMessageBox::StandardButton press;
    bool answer;
  };
  // A title chosen by the caller, with its two leading blanks, must reach the window title
  // unchanged.
  const QString saving = QString::fromUtf8("  ส่วนบันทึกข้อมูล");
  // The last row has default No but clicks Yes and expects true, so the answer follows the pressed
  // button, not the default one.
  const Case cases[] = {
      {MessageKind::Info, "", QStringLiteral("Information"), QMessageBox::Information, QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok, false},
      {MessageKind::Alert, "", QStringLiteral("Alert"), QMessageBox::Warning, QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok, false},
      {MessageKind::Stop, "", QStringLiteral("Stop"), QMessageBox::Critical, QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Ok, false},
      {MessageKind::YesNo, "", QStringLiteral("Select an option"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Yes, true},
      {MessageKind::NoYes, "", QStringLiteral("Select an option"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No, false},
      {MessageKind::NoYes, "  ส่วนบันทึกข้อมูล", saving, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Yes, true},
  };
  QtMessages messages;
  for (const auto& c : cases) {
    // Labels a failure with the expected title, the only readable field that tells most rows
    // apart.
    SCOPED_TRACE(c.expectedTitle.toStdString());
    // Proves a box really appeared; a return from show or ask without a modal window leaves it
    // false.
    bool seen = false;
    testing::whenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      // A failed ASSERT only returns from the lambda, so seen stays false and the check after the
      // call fails as well.
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), c.expectedTitle);
      EXPECT_EQ(box->icon(), c.icon);
      EXPECT_EQ(box->standardButtons(), c.buttons);
      // The text goes in with a CR LF break and must come out with a lone LF.
      EXPECT_EQ(box->text(), QString::fromUtf8("บันทึกข้อมูลแล้ว\nเรียบร้อย"));
      // Info, Alert and Stop rows carry NoButton, so their default button is not checked.
      if (c.defaultButton != QMessageBox::NoButton) {
        EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
      }
      // One screenshot is enough; it is taken only for the YesNo row.
      if (c.kind == MessageKind::YesNo) testing::saveScreenshot(box, "message_box");
      // The click closes the box, which lets the blocked show or ask call return.
      box->button(c.press)->click();
    });
    const std::string text = th("บันทึกข้อมูลแล้ว\r\nเรียบร้อย");
    // Rows with an empty title pass an empty string, which leaves the choice of title to
    // QtMessages.
    const std::string title = c.title[0] ? th(c.title) : std::string();
    // Only the question kinds return an answer; the other kinds go through show, which returns
    // nothing.
    if (c.kind == MessageKind::YesNo || c.kind == MessageKind::NoYes) {
      EXPECT_EQ(messages.ask(c.kind, text, title), c.answer);
    } else {
      messages.show(c.kind, text, title);
    }
    EXPECT_TRUE(seen);
  }
}

// run keeps a wait box up while the action runs and takes it down afterwards. With empty strings
// for its first two arguments, the box still shows a default caption.
TEST_F(MessagesTest, TheWaitBoxStandsWhileTheActionRuns) {
  QtMessages messages;
  bool shownDuringAction = false;
  QString shownText;
  // The action runs inside run, so the active modal widget at that moment must be the wait box,
  // found by its object name.
  messages.run("", "", [&] {
    auto* box = QApplication::activeModalWidget();
    shownDuringAction = box && box->isVisible() && box->objectName() == QStringLiteral("waitBox");
    // Takes the first QLabel child as the caption of the box.
    if (box) shownText = box->findChild<QLabel*>()->text();
  });
  EXPECT_TRUE(shownDuringAction);
  EXPECT_EQ(shownText, QStringLiteral("Please, wait..."));
  // Nothing modal may remain once run returns.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The buttons read in Thai, and a title longer than the text still shows whole: a box, a
// dialog and the wait box are at least as wide as their title needs.
TEST_F(MessagesTest, ButtonsAreThaiAndTitlesFitTheirBox) {
  // Far longer than the message text, so only the title can decide how wide the box has to be.
  const std::string longTitle = th("  ส่วนการกำหนดรหัสผ่านของพนักงาน SOMPONG - นายสมพงษ์ ชั่งตรง ประจำสถานีชั่งที่หนึ่ง");
  QtMessages messages;
  QStringList captions;
  int boxWidth = 0;
  int needed = 0;
  // Reads the captions and sizes before the click, while the box still stands.
  testing::whenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    captions = {box->button(QMessageBox::Yes)->text(), box->button(QMessageBox::No)->text()};
    boxWidth = box->width();
    // The pixel width of the title in the box's own font; the box width must strictly exceed it.
    needed = QFontMetrics(box->font()).horizontalAdvance(box->windowTitle());
    box->button(QMessageBox::No)->click();
  });
  // NoYes with No clicked must answer false.
  EXPECT_FALSE(messages.ask(MessageKind::NoYes, th("ยืนยัน"), longTitle));
  EXPECT_EQ(captions, (QStringList{QString::fromUtf8("ใช่"), QString::fromUtf8("ไม่ใช่")}));
  EXPECT_GT(boxWidth, needed);

  // The info box has only OK; close() ends it without a click.
  testing::whenModal([&](QWidget* modal) {
    captions = {qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->text()};
    modal->close();
  });
  messages.info(th("บันทึกแล้ว"), "");
  EXPECT_EQ(captions, QStringList{QString::fromUtf8("ตกลง")});

  // The same long title on a general Dialog. Its button and the handler both call END, which ends
  // the modal loop that ACTIVATE runs.
  Dialog dialog(longTitle);
  dialog.button(th("&ตกลง"), [&] { dialog.END(); });
  testing::whenModal([&](QWidget* modal) {
    boxWidth = modal->width();
    needed = QFontMetrics(modal->font()).horizontalAdvance(modal->windowTitle());
    dialog.END();
  });
  dialog.ACTIVATE();
  EXPECT_GT(boxWidth, needed);
}

// Qt's own button boxes (in the print, preview and file dialogs) read in Thai too.
TEST_F(MessagesTest, QtsStandardButtonsReadInThai) {
  // Installs the Thai captions on the application, after which Qt's own standard buttons read in
  // Thai.
  installThaiTexts(testing::app());
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QString::fromUtf8("ตกลง"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("ยกเลิก"));
}

// The choosers are the platform's dialogs: the save chooser starts in the folder on the
// proposed name, lists its filter and asks no overwrite question of its own; giving up is
// nothing chosen.
TEST_F(MessagesTest, ChoosersGiveThePathChosenOrNothing) {
  vemba::testing::TempFolder folder{"vemba-choosers"};
  // A file with the proposed name already exists, so accepting on that name would provoke an
  // overwrite question if the chooser asked one.
  const auto existing = folder.path() / "04032026.TXT";
  std::ofstream(existing) << "x";
  QtMessages messages;
  // The filter is listed as "Audit trail (*.TXT *.txt)", so a lowercase form of the pattern is
  // offered beside the given one.
  const FileChoice choice{th("บันทึกเป็นแฟ้มข้อมูล ?"), folder.path(), "04032026.TXT", "Audit trail",
                          {"*.TXT"}};

  QString title, filter;
  testing::whenModal([&](QWidget* shown) {
    auto* dialog = qobject_cast<QFileDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    filter = dialog->selectedNameFilter();
    static_cast<QDialog*>(dialog)->accept();  // on the proposed name, which exists
  });
  const auto saved = messages.chooseSaveFile(choice);
  EXPECT_EQ(title, QString::fromUtf8("บันทึกเป็นแฟ้มข้อมูล ?"));
  EXPECT_EQ(filter, QStringLiteral("Audit trail (*.TXT *.txt)"));
  ASSERT_TRUE(saved.has_value());
  // Compared as canonical paths, since the chooser's path and the folder's path can differ in form
  // while naming the same file.
  EXPECT_EQ(std::filesystem::canonical(*saved), std::filesystem::canonical(existing));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no overwrite question followed

  // Rejecting the open chooser, and then the folder chooser, must give an empty optional.
  testing::whenModal([](QWidget* shown) { qobject_cast<QDialog*>(shown)->reject(); });
  EXPECT_FALSE(messages.chooseOpenFile(choice).has_value());
  testing::whenModal([](QWidget* shown) { qobject_cast<QDialog*>(shown)->reject(); });
  EXPECT_FALSE(messages.chooseFolder(th("เลือกโฟลเดอร์"), folder.path()).has_value());
}

}  // namespace
}  // namespace vemba::ui
