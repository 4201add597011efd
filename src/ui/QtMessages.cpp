#include "ui/QtMessages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Actions.h"
#include "ui/Dialog.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

QString titleOf(MessageKind kind, std::string_view title) {
  return title.empty() ? toQString(defaultTitle(kind)) : toQString(title);
}

QString textOf(std::string_view text) {
  return toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QMessageBox::Icon iconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Info: return QMessageBox::Information;
    case MessageKind::Alert: return QMessageBox::Warning;
    case MessageKind::Stop: return QMessageBox::Critical;
    case MessageKind::YesNo:
    case MessageKind::NoYes: return QMessageBox::Question;
    case MessageKind::Run: break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void QtMessages::show(MessageKind kind, std::string_view text, std::string_view title) {
  QMessageBox box(iconOf(kind), titleOf(kind, title), textOf(text), QMessageBox::Ok, activeOwner());
  box.setObjectName(QStringLiteral("messageBox"));
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtMessages::ask(MessageKind kind, std::string_view text, std::string_view title) {
  QMessageBox box(iconOf(kind), titleOf(kind, title), textOf(text),
                  QMessageBox::Yes | QMessageBox::No, activeOwner());
  box.setObjectName(QStringLiteral("messageBox"));
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(kind == MessageKind::NoYes ? QMessageBox::No : QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtMessages::run(std::string_view text, std::string_view title, const std::function<void()>& action) {
  QDialog box(activeOwner());
  box.setObjectName(QStringLiteral("waitBox"));
  box.setWindowTitle(titleOf(MessageKind::Run, title));
  box.setModal(true);
  auto* layout = new QVBoxLayout(&box);
  auto* label = new QLabel(text.empty() ? toQString(defaultTitle(MessageKind::Run)) : textOf(text), &box);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumSize(240, 60);
  layout->addWidget(label);
  box.show();
  // Let the box paint before the work holds the event loop.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  runAction(action);
  box.close();
}

void QtRefresh::SYSREFRESH() { QApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace vemba::ui
