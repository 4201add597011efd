/*
 * Opens a print job by choosing its target. That is a PDF file when the request names one, else a
 * system printer matched from the hint, else the printer the user picks in the print dialog. The
 * set-up dialog lists the printer names and keeps the choice in the service, writing it to the
 * station file when there is one. The constructor reads that file back, so later dialogs start
 * from the stored choice. printingApplication supplies the Qt application object that windowless
 * programs need.
 */
#include "ui/QtPrintService.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "base/Cp874.h"
#include "platform/IniFile.h"
#include "ui/Binding.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Control.h"
#include "ui/Dialog.h"
#include "ui/QtMessages.h"
#include "ui/QtPrintJob.h"
#include "ui/QtText.h"

namespace vemba::ui {

std::vector<std::string> systemPrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

std::unique_ptr<QApplication> printingApplication() {
  // Qt allows one application object, so an existing one is left as it is.
  if (QCoreApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because QApplication keeps references to argc and argv for as long as it lives.
  static int argc = 1;
  static char name[] = "vemba";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

Result<std::unique_ptr<print::PrintJob>> QtPrintService::open(const print::PrintRequest& request) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(toQString(request.documentName));
  bool preview = request.preview;
  if (!request.pdfFile.empty()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(request.pdfFile.string()));
    printer->setResolution(300);
    // Zero margins make the whole page the paintable area of the PDF.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // A PDF is written without preview, even if the request asked for one.
    preview = false;
  } else if (const auto name = print::choosePrinter(m_printerNames(), request.printerHint)) {
    printer->setPrinterName(QString::fromStdString(*name));
  } else {
    // The dialog starts on the printer chosen in set-up, when there is one.
    if (!m_chosenPrinter.empty()) printer->setPrinterName(QString::fromStdString(m_chosenPrinter));
    QPrintDialog choose(printer.get(), activeOwner());
    choose.setObjectName(QStringLiteral("printDialog"));
    if (choose.exec() != QDialog::Accepted) {
      // Cancelling the dialog fails the open with NotFound, and no job is made.
      return Status::error(StatusCode::NotFound, "no printer chosen");
    }
  }
  return std::unique_ptr<print::PrintJob>(
      std::make_unique<QtPrintJob>(std::move(printer), request.documentName, preview, activeOwner()));
}

namespace {

constexpr std::string_view kSection = "Printer";
constexpr std::string_view kKey = "Name";

}  // namespace

QtPrintService::QtPrintService(std::filesystem::path stationFile,
                               std::function<std::vector<std::string>()> printerNames)
    : m_stationFile(std::move(stationFile)),
      m_printerNames(printerNames ? std::move(printerNames) : systemPrinterNames) {
  if (!m_stationFile.empty()) {
    const std::string kept = platform::getPrivateProfileString(kSection, kKey, "", m_stationFile);
    // The file holds the name in the program's code page; it is kept in UTF-8 so it compares with
    // the system's names.
    m_chosenPrinter = text::toUtf8(kept);
  }
}

void QtPrintService::PRINTERSETUP() {
  using text::th;
  const std::vector<std::string> names = m_printerNames();
  const std::string title = th("  ส่วนการตั้งค่าเครื่องพิมพ์");
  if (names.empty()) {
    QtMessages().info(th("ไม่พบเครื่องพิมพ์ในระบบ"), title);
    return;
  }
  // The list shows the names in the program's code page; a name it cannot hold is shown as
  // far as it can be, and the choice is taken by position.
  std::vector<std::string> shown;
  // A name that cannot be converted is shown unchanged.
  for (const auto& name : names) shown.push_back(text::fromUtf8(name).value_or(name));
  std::string choice;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == m_chosenPrinter) choice = shown[i];
  }
  // When no name matches the stored choice, the first printer is preselected.
  if (choice.empty()) choice = shown.front();

  Dialog dialog(title);
  dialog.setObjectName(QStringLiteral("printerSetup"));
  dialog.label(th("เครื่องพิมพ์"));
  named(dialog.comboBox(shown, bind(choice)), "printerList");
  dialog.okCancel();
  dialog.ACTIVATE();
  if (!dialog.accepted()) return;
  // The choice is mapped back through its shown text; if two names show alike, the later one wins.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (shown[i] == choice) m_chosenPrinter = names[i];
  }
  if (!m_stationFile.empty()) {
    Status kept = platform::writePrivateProfileString(
        kSection, kKey, text::fromUtf8(m_chosenPrinter).value_or(m_chosenPrinter), m_stationFile);
    // A failed write only warns; the choice still holds for this run.
    if (!kept) QtMessages().alert(th("ไม่สามารถบันทึกการตั้งค่าเครื่องพิมพ์ได้"), title);
  }
}

}  // namespace vemba::ui
