/*
 * Builds the main window's frame and fills it in a fixed order: the menu bar from the static menu
 * tree, the button bar from the tool-button list, then the picture with its click areas and stamp,
 * and last the idle status line. Every menu item, bar entry, button and picture click ends in
 * choose. choose closes the frame for EXIT and otherwise passes the entry to the shared command
 * runner. The window owns its frame, and the frame's lambdas capture this, so they must not
 * outlive the window.
 */
#include "desktop/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "artwork/Artwork.h"
#include "desktop/MenuTree.h"
#include "desktop/PictureMap.h"
#include "desktop/ToolButtons.h"
#include "base/Cp874.h"
#include "ui/Actions.h"
#include "ui/BitmapButton.h"
#include "ui/ButtonBar.h"
#include "ui/QtText.h"

namespace vemba::desktop {
namespace {

// Walks the nodes recursively, so sub-menus of any depth get their own QMenu. Each item's callback
// holds a copy of its entry.
void addNodes(ui::MainFrame& frame, QMenu* menu, const std::vector<MenuNode>& nodes,
              const std::function<void(const CommandEntry&)>& choose) {
  for (const MenuNode& node : nodes) {
    switch (node.kind) {
      case MenuNode::Kind::Separator:
        menu->addSeparator();
        break;
      case MenuNode::Kind::Submenu: {
        QMenu* sub = frame.submenu(menu, node.caption);
        sub->menuAction()->setStatusTip(ui::toQString(node.message));
        addNodes(frame, sub, node.children, choose);
        break;
      }
      case MenuNode::Kind::Item:
        // The entry is captured by value, so each action carries its own caption, right and
        // commands, independent of the tree.
        frame.item(menu, node.caption, node.message, [choose, entry = node.entry] { choose(entry); });
        break;
    }
  }
}

}  // namespace

MainWindow::MainWindow(Services& services, CommandRunner& runner, std::function<bool()> mayClose)
    : m_services(services),
      m_runner(runner),
      m_frame(std::make_unique<ui::MainFrame>(text::th("  โปรแกรมชั่งรถบรรทุก สำหรับ ") +
                                              services.settings().CHLINE)) {
  m_frame->setObjectName(QStringLiteral("mainWindow"));
  m_frame->setWindowIcon(QIcon(QPixmap::fromImage(artwork::applicationIcon(64))));
  // The frame asks this callback before it closes. The desktop passes a callback that asks the
  // exit question and then quits the application loop.
  m_frame->mayClose(std::move(mayClose));
  BUILDMENU();
  buildButtonBar();
  placePicture();
  m_frame->setStatusText(idleText());
}

MainWindow::~MainWindow() = default;

std::string MainWindow::idleText() {
  return text::th("ระบบงานชั่งรถบรรทุก  :  เลือกงานจากเมนู แถบปุ่ม หรือคลิกที่ภาพ");
}

void MainWindow::choose(const CommandEntry& entry) {
  // The entry is resolved first, so an EXIT entry never reaches run and so is never rights-checked
  // or looked up in the screen table. Closing still goes through the frame's mayClose question.
  if (m_runner.resolve(entry) == Command::EXIT) {
    m_frame->close();
    return;
  }
  m_runner.run(entry);
}

void MainWindow::BUILDMENU() {
  QMenuBar* bar = m_frame->menuBar();
  const std::function<void(const CommandEntry&)> chooser = [this](const CommandEntry& e) { choose(e); };
  for (const MenuTop& top : menuTree()) {
    // A top entry with no items becomes a plain action on the menu bar. In the menu tree only the
    // exit entry is built this way.
    if (top.items.empty()) {
      QAction* action = bar->addAction(ui::toCaption(top.caption));
      action->setStatusTip(ui::toQString(top.message));
      QObject::connect(action, &QAction::triggered, m_frame.get(),
                       [this, entry = top.entry] { ui::runAction([&] { choose(entry); }); });
      continue;
    }
    QMenu* menu = m_frame->menu(top.caption);
    menu->menuAction()->setStatusTip(ui::toQString(top.message));
    addNodes(*m_frame, menu, top.items, chooser);
  }
  // The bar's own entries show their message while the pointer is on them, as the items do.
  QObject::connect(bar, &QMenuBar::hovered, m_frame.get(),
                   [this](QAction* action) { action->showStatusText(m_frame.get()); });
}

void MainWindow::buildButtonBar() {
  for (const ToolButton& b : toolButtons()) {
    m_frame->buttonBar()
        .add(m_services.libraryFile(b.bitmap), b.tooltip, b.message,
             [this, entry = b.entry] { choose(entry); }, b.startsGroup)
        .setObjectName(QString::fromStdString(b.bitmap));
  }
}

void MainWindow::placePicture() {
  if (QWidget* area = m_frame->centralWidget()) {
    QPalette p = area->palette();
    // The tile is set as the palette's window brush and autofill is turned on, so the central area
    // repeats the tile behind the picture.
    p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(artwork::backgroundTile())));
    area->setPalette(p);
    area->setAutoFillBackground(true);
  }
  // The origin comes from the frame's screen size. For example, a 1024 × 768 screen with a 600 ×
  // 400 picture gives x = (1024-600)/2 = 212 and y = (768-400)/3 = 122.
  m_pictureOrigin = QPoint(pictureLeft(m_frame->NHORZRES()), pictureTop(m_frame->NVERTRES()));
  m_frame->setPicture(
      m_services.libraryFile("MAIN.BMP"), m_pictureOrigin.x(), m_pictureOrigin.y(),
      [this](int x, int y) { clickPicture(x, y); }, [this](QPainter& painter) { SAYTEXT(painter); });
}

void MainWindow::clickPicture(int x, int y) {
  // MAPSEL takes the row first, so the click's y is passed before its x. A click outside every
  // area does nothing.
  if (const auto area = MAPSEL(y, x)) choose(area->entry);
}

void MainWindow::SAYTEXT(QPainter& painter) const {
  // The stamp is drawn or skipped each time the picture is painted, depending on the CWEDIT
  // setting as it stands at that moment.
  if (!showsStamp(m_services.settings().CWEDIT)) return;
  // The painter's state is saved and restored around the stamp, so its pen, font and background
  // mode do not carry into later painting.
  painter.save();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(Qt::yellow);
  painter.setFont(m_frame->font());
  const QString stamp = ui::toQString(kStampText);
  // The text box runs from the stamp's left edge to the picture's right edge and is one font line
  // high, with text aligned to its top-left.
  painter.drawText(QRect(kStampLeft, kStampTop, kPictureWidth - kStampLeft, painter.fontMetrics().height()),
                   Qt::AlignLeft | Qt::AlignTop, stamp);
  painter.restore();
}

}  // namespace vemba::desktop
