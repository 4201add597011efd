/*
 * Maps each message kind to a QMessageBox with the kind's icon and default title, Thai button
 * captions and a spacer wide enough for the title, then runs it modally over the active window.
 * run shows a wait box, lets it paint, runs the action and closes the box. The choosers build Qt
 * file dialogs from a FileChoice and turn a cancelled dialog's empty path into no result.
 * QtRefresh processes all pending events.
 */
#include "ui/QtMessages.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QSpacerItem>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/Actions.h"
#include "ui/Dialog.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

// An empty title falls back to the kind's default title.
QString titleOf(MessageKind kind, std::string_view title) {
  return title.empty() ? toQString(defaultTitle(kind)) : toQString(title);
}

// Message texts may carry CR LF line ends; each pair becomes a single newline for display.
QString textOf(std::string_view text) {
  return toQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Run has no icon, and YesNo and NoYes share the question icon.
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

// Thai texts on the box's buttons, and a box wide enough for its whole title.
void prepare(QMessageBox& box) {
  box.setObjectName(QStringLiteral("messageBox"));
  // Plain text keeps characters such as angle brackets in a message from being read as markup.
  box.setTextFormat(Qt::PlainText);
  const std::pair<QMessageBox::StandardButton, const char*> thai[] = {
      {QMessageBox::Ok, "ตกลง"}, {QMessageBox::Yes, "ใช่"}, {QMessageBox::No, "ไม่ใช่"}};
  for (const auto& [which, caption] : thai) {
    // Only buttons the box has are renamed: show's box has Ok, ask's has Yes and No.
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(caption));
  }
  // A message box sizes itself to its text; a spanning spacer makes room for the title.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    // The spacer sits in a new last row spanning every column, so its width sets the box's least
    // width.
    grid->addItem(new QSpacerItem(titleWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

}  // namespace

void QtMessages::show(MessageKind kind, std::string_view text, std::string_view title) {
  QMessageBox box(iconOf(kind), titleOf(kind, title), textOf(text), QMessageBox::Ok, activeOwner());
  prepare(box);
  box.exec();
}

bool QtMessages::ask(MessageKind kind, std::string_view text, std::string_view title) {
  QMessageBox box(iconOf(kind), titleOf(kind, title), textOf(text),
                  QMessageBox::Yes | QMessageBox::No, activeOwner());
  prepare(box);
  box.setDefaultButton(kind == MessageKind::NoYes ? QMessageBox::No : QMessageBox::Yes);
  // Escape answers No in both kinds; only the button Enter presses differs.
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtMessages::run(std::string_view text, std::string_view title, const std::function<void()>& action) {
  QDialog box(activeOwner());
  box.setObjectName(QStringLiteral("waitBox"));
  box.setWindowTitle(titleOf(MessageKind::Run, title));
  // The wait box is kept at least as wide as its title.
  box.setMinimumWidth(titleWidth(box));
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

namespace {

QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// "Audit trail (*.TXT *.txt)": each pattern also in lower case, for file systems that tell
// cases apart.
QString filterOf(const FileChoice& choice) {
  QStringList patterns;
  for (const std::string& p : choice.patterns) {
    const QString pattern = QString::fromStdString(p);
    patterns << pattern;
    // A pattern already in lower case is not repeated.
    if (pattern.toLower() != pattern) patterns << pattern.toLower();
  }
  return toQString(choice.filterName) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
         QLatin1Char(')');
}

std::optional<std::filesystem::path> chosen(const QString& path) {
  // Qt returns an empty string when the user cancels, which becomes no path.
  if (path.isEmpty()) return std::nullopt;
  return std::filesystem::path(path.toStdString());
}

}  // namespace

std::optional<std::filesystem::path> QtMessages::chooseOpenFile(const FileChoice& choice) {
  // The dialog starts at the proposed name inside the given folder.
  return chosen(QFileDialog::getOpenFileName(activeOwner(), toQString(choice.title),
                                             QDir(pathText(choice.folder)).filePath(toQString(choice.proposedName)),
                                             filterOf(choice)));
}

std::optional<std::filesystem::path> QtMessages::chooseSaveFile(const FileChoice& choice) {
  // Overwrite confirmation is turned off, so choosing an existing file returns it without a
  // question.
  return chosen(QFileDialog::getSaveFileName(
      activeOwner(), toQString(choice.title),
      QDir(pathText(choice.folder)).filePath(toQString(choice.proposedName)), filterOf(choice),
      nullptr, QFileDialog::DontConfirmOverwrite));
}

std::optional<std::filesystem::path> QtMessages::chooseFolder(std::string_view title,
                                                              const std::filesystem::path& folder) {
  return chosen(QFileDialog::getExistingDirectory(activeOwner(), toQString(title), pathText(folder)));
}

// Handles every event kind, user input included, unlike the wait box's call, which leaves input
// out.
void QtRefresh::SYSREFRESH() { QApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace vemba::ui
