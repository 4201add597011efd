/*
 * Tests MainFrame's menus, bitmap button bar, clickable picture, status text and close question.
 * It also checks that a BitmapButton in a dialog's bar respects the check of the field being left.
 * The fixture writes a 60x40 blue bitmap into a temporary directory, so buttons and picture load a
 * real file, while a second name in the same directory is never written and so stands for a
 * missing picture.
 */
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "support/GuiTest.h"
#include "base/Cp874.h"
#include "ui/BitmapButton.h"
#include "ui/ButtonBar.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/MainFrame.h"

namespace vemba::ui {
namespace {

using text::th;

class MainFrameTest : public testing::GuiTest {
 protected:
  MainFrameTest() {
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // dir is initialised before the constructor body runs, so the file can be written in it; the
    // ".bmp" extension picks the format.
    bitmap = dir.filePath(QStringLiteral("buy.bmp")).toStdString();
    picture.save(QString::fromStdString(bitmap));
  }
  QTemporaryDir dir;
  std::string bitmap;
};

TEST_F(MainFrameTest, ShowsMenusButtonsPictureAndStatusAndAsksBeforeClosing) {
  MainFrame frame(th("  โปรแกรมชั่งรถบรรทุก สำหรับ ") + "TEST");
  int bought = 0;
  QMenu* weigh = frame.menu(th("&ชั่งน้ำหนัก"));
  QAction* buy = frame.item(weigh, th("ชั่งซื้อเข้า"), th("ส่วนบันทึกการชั่งซื้อเข้า"), [&] { ++bought; });
  BitmapButton& button = frame.buttonBar().add(bitmap, th("ชั่งซื้อเข้า"), th("ส่วนบันทึกการชั่งซื้อเข้า"), [&] { ++bought; });
  // missing.bmp is never written, so this button falls back to showing its "Calc" tooltip as text.
  frame.buttonBar().add(dir.filePath(QStringLiteral("missing.bmp")).toStdString(), "Calc", "", [] {}, true);
  std::vector<std::pair<int, int>> clicks;
  // The picture sits at (10, 20) and the callback gets coordinates relative to it: a click at (15,
  // 27) reports (5, 7), while one at x 80 lies past its 60-pixel width and is not reported.
  frame.setPicture(bitmap, 10, 20, [&](int x, int y) { clicks.emplace_back(x, y); });
  frame.setStatusText(th("ยินดีต้อนรับ"));
  bool mayClose = false;
  frame.mayClose([&] { return mayClose; });
  frame.resize(640, 400);
  testing::showAndActivate(&frame);

  EXPECT_GT(frame.NHORZRES(), 0);
  EXPECT_GT(frame.NVERTRES(), 0);
  EXPECT_EQ(buy->statusTip(), QString::fromUtf8("ส่วนบันทึกการชั่งซื้อเข้า"));
  buy->trigger();
  EXPECT_EQ(bought, 1);

  // The button is 34x34 whatever the 60x40 size of its picture.
  EXPECT_EQ(button.size(), QSize(34, 34));
  EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(button.toolTip(), QString::fromUtf8("ชั่งซื้อเข้า"));
  EXPECT_FALSE(button.icon().isNull());
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(bought, 2);
  auto buttons = frame.buttonBar().findChildren<BitmapButton*>();
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_EQ(buttons[1]->text(), QStringLiteral("Calc")) << "a missing picture leaves the tooltip as caption";

  QWidget* area = frame.centralWidget();
  const QPoint origin = area->mapFrom(&frame, QPoint(0, 0));
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(10 + 5, 20 + 7));
  QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(10 + 70, 20 + 7));  // beside the picture
  EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{5, 7}})) << origin.x();
  testing::saveScreenshot(&frame, "main_frame");

  // The first close is refused while mayClose is false, so the frame stays visible.
  frame.close();
  EXPECT_TRUE(frame.isVisible());
  mayClose = true;
  frame.close();
  EXPECT_FALSE(frame.isVisible());
}

TEST_F(MainFrameTest, APictureButtonLeavesTheFieldWithItsCheckFirst) {
  Dialog d(th("  ส่วนบันทึกข้อมูลการชั่งซื้อเข้า"));
  std::string code(10, ' ');
  int acted = 0;
  EditField& field = d.field(bind(code), "@!");
  field.check([&] { return !text::trim(code).empty(); });
  d.newLine();
  ButtonBar& bar = d.buttonBar();
  BitmapButton& save = bar.add(bitmap, th("บันทึกเอกสาร"), "", [&] { ++acted; });
  testing::showAndActivate(&d);
  field.setFocus();
  // The blank field fails its check, so the click does not run the button.
  QTest::mouseClick(&save, Qt::LeftButton);
  EXPECT_EQ(acted, 0);
  testing::typeText(&field, QStringLiteral("a1"));
  QTest::mouseClick(&save, Qt::LeftButton);
  // After typing, the click leaves the field, storing "A1" upper-cased and padded to 10, then the
  // button acts.
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(code, text::padRight("A1", 10));
}

}  // namespace
}  // namespace vemba::ui
