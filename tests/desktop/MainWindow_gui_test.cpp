// The main window on the offscreen platform: its menu tree, button bar, picture areas and
// update stamp, with the entries wired to recorded screens.

#include "desktop/MainWindow.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "artwork/Artwork.h"
#include "desktop/PictureMap.h"
#include "support/GuiTest.h"
#include "users/UserFixture.h"
#include "ui/BitmapButton.h"
#include "ui/core/SystemRefresh.h"

namespace vemba::desktop {
namespace {

using text::th;

// Counts PRINTERSETUP calls, while any print job is refused.
class NoPrinting final : public print::PrintService {
 public:
  Result<std::unique_ptr<print::PrintJob>> open(const print::PrintRequest&) override {
    return Status::error(StatusCode::Unsupported, "no printing in tests");
  }
  void PRINTERSETUP() override { ++setups; }
  int setups = 0;
};

class MainWindowTest : public ::testing::Test {
 protected:
  // CSERVER "Y" makes transfer entries pick their server-side command, and CWEDIT "0" leaves the
  // update stamp visible. All rights at '6' let every guarded entry pass.
  void SetUp() override {
    vemba::testing::app();
    ASSERT_TRUE(artwork::writeArtwork(f.folder() / "library").isOk());
    config.settings.CHLINE = th("ลานมันสำปะหลังทองดี");
    config.settings.CSERVER = "Y";
    config.settings.CWEDIT = "0";
    f.session.CTRUSTEE = std::string(30, '6');
    // Registers a recorder for every command value from 0 through CALC, so any menu, button or
    // picture area that runs a screen shows up in `ran`.
    for (int c = 0; c <= static_cast<int>(Command::CALC); ++c) {
      const auto command = static_cast<Command>(c);
      screens.set(command, [this, command](int) { ran.push_back(command); });
    }
  }

  // The exit callback counts each question and answers no, so the window stays open after an exit
  // entry.
  std::unique_ptr<MainWindow> open() {
    auto window = std::make_unique<MainWindow>(services, runner, [this] {
      ++closeQuestions;
      return false;
    });
    // Shows the window maximised and waits until it is exposed, so geometry and painting checks
    // see the real layout.
    window->frame().showMaximized();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window->frame()));
    return window;
  }

  testing::UserFixture f;
  platform::FixedClock& clock = f.temp.clock;
  app::Configuration& config = f.config;
  platform::RecordingLauncher launcher;
  NoPrinting printing;
  ui::NoRefresh refresh;
  users::Access access{f.session, f.messages};
  Services services{{config, f.files, f.messages, f.sounds, clock, printing, f.errors, f.openTables,
                     f.session},
                    f.player, launcher, refresh, access};
  ScreenTable screens;
  CommandRunner runner{config.settings, f.messages, access, screens};
  std::vector<Command> ran;
  int closeQuestions = 0;
};

// The menu as an outline: "Top", "  item", "  -" for a separator, "    sub-item".
void outline(QMenu* menu, const QString& indent, QStringList& out) {
  // Recurses into submenus, adding two spaces of indent per level.
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      out << indent + QStringLiteral("-");
    } else {
      out << indent + a->text();
      if (a->menu()) outline(a->menu(), indent + QStringLiteral("  "), out);
    }
  }
}

TEST_F(MainWindowTest, TheMenuTreeHasEveryEntryInOrder) {
  auto window = open();
  EXPECT_EQ(window->frame().windowTitle(),
            QString::fromUtf8("  โปรแกรมชั่งรถบรรทุก สำหรับ ลานมันสำปะหลังทองดี"));
  QStringList got;
  for (QAction* top : window->frame().menuBar()->actions()) {
    got << top->text();
    if (top->menu()) outline(top->menu(), QStringLiteral("  "), got);
  }
  const char* expected[] = {
      "บันทึกการชั่งรถ", "  ชั่งรับซื้อเข้า", "  -", "  ชั่งตักออก", "  -", "  ชั่งขายโอน", "  -",
      "  ชั่งรับจ้างตาก", "  -", "  ชั่งรับเทรวม", "  -", "  ชั่งรับจ้างชั่ง",
      "บันทึกฝากถอนเงิน", "  บันทึกรับฝากเงิน", "  -", "  บันทึกการถอนเงิน",
      "ปรับปรุงยอดบัญชี", "  บันทึกปรับปรุงสินค้า", "  -", "  บันทึกยอดบัญชีพ่อค้า",
      "รายงาน", "  รายงานต่างๆ", "  -", "  บันทึกการแก้ไข",
      "ตารางรหัส", "  รหัสชาวนาชาวไร่", "  -", "  รหัสพ่อค้า", "  -", "  รหัสสินค้า", "  -",
      "  รหัสพนักงาน", "  -", "  รหัสรายงาน",
      "จัดการแฟ้มข้อมูล", "  สรุปคำนวณข้อมูล", "  -", "  บำรุงรักษาแฟ้มข้อมูล", "  -",
      "  โอนข้อมูลผ่าน Modem", "  โอนข้อมูลผ่านสายสัญญาณ", "  โอนข้อมูลผ่าน Diskette", "  -",
      "  ทำสำเนาข้อมูล", "    สำเนาบันทึกการทำงาน", "    -", "    สำเนาข้อมูลตารางรหัส",
      "  ลบข้อมูลออก", "  อ่านข้อมูลกลับ", "    อ่านบันทึกการทำงาน", "    -", "    อ่านข้อมูลตารางรหัส",
      "กำหนดค่าระบบ", "  กำหนดค่าระบบ", "  -", "  เครื่องพิมพ์", "  -", "  อักษรรายงาน 1",
      "  อักษรรายงาน 2", "  อักษรรายงาน 3", "  -", "  อักษรบัตรชั่ง 1", "  อักษรบัตรชั่ง 2",
      "  อักษรบัตรชั่ง 3", "  -", "  NotePad",
      "ออกจากโปรแกรม"};
  QStringList want;
  for (const char* line : expected) want << QString::fromUtf8(line);
  EXPECT_EQ(got, want);

  // Every entry carries its status-bar message.
  QMenuBar* bar = window->frame().menuBar();
  EXPECT_EQ(bar->actions().front()->statusTip(), QString::fromUtf8("ส่วนบันทึกข้อมูลการชั่งรถบรรทุก"));
  EXPECT_EQ(bar->actions().back()->statusTip(), QString::fromUtf8("เสร็จการทำงานและออกจากโปรแกรม"));
  EXPECT_EQ(bar->actions().front()->menu()->actions().front()->statusTip(),
            QString::fromUtf8("ส่วนบันทึกการชั่งรับซื้อเข้าจากชาวนาชาวไร่"));
  // Checks every item one level below the menu bar for a status tip; deeper sub-items are not
  // checked.
  for (QAction* top : bar->actions()) {
    if (!top->menu()) continue;
    for (QAction* item : top->menu()->actions()) {
      EXPECT_TRUE(item->isSeparator() || !item->statusTip().isEmpty()) << item->text().toStdString();
    }
  }
  vemba::testing::saveScreenshot(&window->frame(), "main-window");
}

TEST_F(MainWindowTest, MenuItemsAndButtonsRunTheirScreensAndTheExitEntriesAskFirst) {
  auto window = open();
  // Index 5 is the sixth top menu. Counting separators, its action at index 4 is the modem
  // transfer, which takes the server side because CSERVER is "Y".
  QMenu* files = window->frame().menuBar()->actions()[5]->menu();
  files->actions()[4]->trigger();  // the modem transfer on a server station
  QMenu* settingsMenu = window->frame().menuBar()->actions()[6]->menu();
  // Index 2 of the settings menu is the printer entry after one separator. It runs the recorded
  // PRINTERSETUP screen.
  settingsMenu->actions()[2]->trigger();  // the printer set-up, unguarded
  EXPECT_EQ(ran, (std::vector<Command>{Command::FILESERVER1, Command::PRINTERSETUP}));

  QStringList tooltips;
  for (auto* button : window->frame().findChildren<ui::BitmapButton*>()) tooltips << button->toolTip();
  EXPECT_EQ(tooltips.size(), 11);
  EXPECT_EQ(tooltips.front(), QString::fromUtf8("รายงาน"));
  EXPECT_EQ(tooltips.back(), QString::fromUtf8("ออกจากโปรแกรม"));

  ran.clear();
  // CSERVER changes after the window is built, and the Comms button then runs FILECLIENT2, so the
  // station kind is read at click time.
  config.settings.CSERVER = "N";
  vemba::testing::find<QToolButton>(&window->frame(), "Comms.bmp")->click();
  vemba::testing::find<QToolButton>(&window->frame(), "Close.bmp")->click();
  EXPECT_EQ(ran, (std::vector<Command>{Command::FILECLIENT2, Command::CLOSECALC}));

  // The exit menu entry and the door button each ask once, and both answers are no.
  window->frame().menuBar()->actions().back()->trigger();
  vemba::testing::find<QToolButton>(&window->frame(), "door.bmp")->click();
  EXPECT_EQ(closeQuestions, 2);
  EXPECT_TRUE(window->frame().isVisible()) << "the exit question said no";
}

TEST_F(MainWindowTest, PictureClicksRunTheAreaUnderThePointerBoundsIncluded) {
  auto window = open();
  QWidget* area = window->frame().centralWidget();
  // Points are offsets from pictureOrigin and probe each area's edges. The buy-in area takes
  // columns 20 to 180 and rows 104 to 124, edges included. The report area starts at column 252
  // and row 340 and ends at column 344; one pixel outside any edge runs nothing.
  const struct {
    int column, row;
    std::optional<Command> runs;
  } cases[] = {
      {19, 114, std::nullopt},       {20, 114, Command::TRKPROC1},  {180, 114, Command::TRKPROC1},
      {181, 114, std::nullopt},      {100, 103, std::nullopt},      {100, 104, Command::TRKPROC1},
      {100, 124, Command::TRKPROC1}, {100, 125, std::nullopt},      {100, 136, Command::TRKPROC2},
      {20, 220, Command::TRKPROC4},  {180, 296, Command::MNPROC1},  {100, 380, Command::STKPROC},
      {251, 370, std::nullopt},      {252, 340, Command::REPORT},   {344, 399, Command::REPORT},
      {345, 399, std::nullopt},      {300, 339, std::nullopt},      {500, 200, std::nullopt},
  };
  for (const auto& c : cases) {
    ran.clear();
    QTest::mouseClick(area, Qt::LeftButton, {}, window->pictureOrigin() + QPoint(c.column, c.row));
    const std::vector<Command> expected = c.runs ? std::vector<Command>{*c.runs} : std::vector<Command>{};
    EXPECT_EQ(ran, expected) << "column " << c.column << " row " << c.row;
  }
  // No message is shown because every right is '6'.
  EXPECT_TRUE(f.messages.shown().empty());

  // A user without right 1 is refused at the buy-in area and no screen opens.
  f.session.CTRUSTEE[0] = '0';
  ran.clear();
  QTest::mouseClick(area, Qt::LeftButton, {}, window->pictureOrigin() + QPoint(100, 114));
  EXPECT_TRUE(ran.empty());
  ASSERT_EQ(f.messages.shown().size(), 1u);
  EXPECT_EQ(f.messages.last()->text, th("คุณไม่มีอำนาจที่จะใช้คำสั่งนี้"));
}

// Yellow pixels where the update stamp is drawn.
int yellowInStamp(MainWindow& window) {
  // Counts pixels with red and green above 200 and blue below 90 in a 160 by 18 box at the stamp's
  // corner.
  const QImage shot = window.frame().centralWidget()->grab().toImage();
  const QPoint at = window.pictureOrigin() + QPoint(kStampLeft, kStampTop);
  int yellow = 0;
  for (int y = at.y(); y < at.y() + 18; ++y) {
    for (int x = at.x(); x < at.x() + 160; ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.red() > 200 && c.green() > 200 && c.blue() < 90) ++yellow;
    }
  }
  return yellow;
}

TEST_F(MainWindowTest, TheUpdateStampIsHiddenByTheAccessCode) {
  auto window = open();
  EXPECT_GT(yellowInStamp(*window), 20);
  // CWEDIT "7851" hides the stamp, and the repaint draws the picture again with it before the
  // grab.
  config.settings.CWEDIT = "7851";
  window->frame().centralWidget()->repaint();
  EXPECT_EQ(yellowInStamp(*window), 0);
}

}  // namespace
}  // namespace vemba::desktop
