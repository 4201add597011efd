/*
 * Opens Qt's save dialog at the proposed name inside the given folder, listing .TXT and .txt
 * files. It returns the chosen path, or nothing on cancel.
 */
#include "users/ui/AuditFileDialog.h"

#include <QDir>
#include <QFileDialog>

#include "ui/Dialog.h"
#include "ui/QtText.h"

namespace vemba::users {

std::optional<std::filesystem::path> QtAuditFileChooser::chooseSaveFile(
    std::string_view title, const std::filesystem::path& folder, std::string_view filterName,
    std::string_view proposedName) {
  // QDir::filePath joins the folder and the proposed name into the dialog's starting path.
  const QString start = QDir(QString::fromStdString(folder.string()))
                            .filePath(ui::toQString(proposedName));
  const QString filter = ui::toQString(filterName) + QStringLiteral(" (*.TXT *.txt)");
  const QString chosen = QFileDialog::getSaveFileName(ui::activeOwner(), ui::toQString(title),
                                                      start, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
  // getSaveFileName returns an empty string on cancel, which becomes nullopt here.
  if (chosen.isEmpty()) return std::nullopt;
  return std::filesystem::path(chosen.toStdString());
}

}  // namespace vemba::users
