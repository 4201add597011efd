#include "desktop/Desktop.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdlib>

#include "errors/ErrorHandler.h"
#include "artwork/Artwork.h"
#include "ui/QtLook.h"
#include "users/ui/UserScreens.h"

namespace vemba::desktop {
namespace {

int number(const std::string& text) { return std::atoi(text.c_str()); }

}  // namespace

Desktop::Desktop(Services& services, const ScreenTable& screens, errors::ErrorHandler* handler)
    : m_services(services),
      m_screens(screens),
      m_handler(handler),
      m_runner(services.settings(), services.messages, services.access, screens) {}

Desktop::~Desktop() = default;

// Every screen closes the tables it opened when it closes, so none is open between commands
// or at the end; the screens' workspaces are their own.
void Desktop::closeTables() {}

void Desktop::prepareLook() {
  // The main window closing ends the loop (after the exit question), not the sign-in dialog
  // closing before it.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(QPixmap::fromImage(artwork::applicationIcon(64))));
  const app::Settings& s = m_services.settings();
  // `OFONT0`: the base font of the main window and every dialog.
  QApplication::setFont(ui::toQFont(print::FontStyle{s.CFONT0, number(s.CWIDTH0), number(s.CHEIGHT0)}));
}

bool Desktop::signIn() { return users::PASSWC(m_services); }

void Desktop::periodSummary() {
  if (m_screens.quietPeriodSummary) m_screens.quietPeriodSummary();
}

void Desktop::openMainWindow() {
  m_window = std::make_unique<MainWindow>(m_services, m_runner, [this] { return mayCloseMainWindow(); });
  // Without a window manager "maximised" means nothing: the window is first given the screen's
  // available size, so it opens full size either way.
  QWidget& frame = m_window->frame();
  if (const QScreen* screen = frame.screen()) frame.setGeometry(screen->availableGeometry());
  frame.showMaximized();
  m_services.sounds.TSOUND(2);
}

bool Desktop::mayCloseMainWindow() {
  if (!users::FINISH(m_services)) return false;
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  return true;
}

int Desktop::runMessageLoop() {
  if (m_handler != nullptr) m_handler->setMainLoopRunning(true);
  const int code = QApplication::exec();
  if (m_handler != nullptr) m_handler->setMainLoopRunning(false);
  m_window.reset();
  return code;
}

}  // namespace vemba::desktop
