#include "ui/QtPrintService.h"

#include <QApplication>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/Dialog.h"
#include "ui/QtPrintJob.h"
#include "ui/QtText.h"

namespace vemba::ui {

std::vector<std::string> systemPrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

std::unique_ptr<QApplication> printingApplication() {
  if (QCoreApplication::instance()) return nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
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
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    preview = false;
  } else if (const auto name = print::choosePrinter(systemPrinterNames(), request.printerHint)) {
    printer->setPrinterName(QString::fromStdString(*name));
  } else {
    if (!m_chosenPrinter.empty()) printer->setPrinterName(QString::fromStdString(m_chosenPrinter));
    QPrintDialog choose(printer.get(), activeOwner());
    choose.setObjectName(QStringLiteral("printDialog"));
    if (choose.exec() != QDialog::Accepted) {
      return Status::error(StatusCode::NotFound, "no printer chosen");
    }
  }
  return std::unique_ptr<print::PrintJob>(
      std::make_unique<QtPrintJob>(std::move(printer), request.documentName, preview, activeOwner()));
}

void QtPrintService::PRINTERSETUP() {
  QPrinter printer(QPrinter::HighResolution);
  if (!m_chosenPrinter.empty()) printer.setPrinterName(QString::fromStdString(m_chosenPrinter));
  QPrintDialog setup(&printer, activeOwner());
  setup.setObjectName(QStringLiteral("printerSetup"));
  if (setup.exec() == QDialog::Accepted) m_chosenPrinter = printer.printerName().toStdString();
}

}  // namespace vemba::ui
