#pragma once
// Print jobs on the system's printers (the CUPS printer list through Qt): the printer whose
// name equals, else contains, the request's hint ("Ticket", "Report"); when none does, the
// printer the user picks in the print dialog (offering the one chosen in PRINTERSETUP). A
// request with a PDF file writes the pages there instead, at 300 dots per inch, without asking.

#include <memory>
#include <string>

#include "print/PrintJob.h"

#include <QApplication>

namespace vemba::ui {

class QtPrintService final : public print::PrintService {
 public:
  Result<std::unique_ptr<print::PrintJob>> open(const print::PrintRequest& request) override;
  void PRINTERSETUP() override;

 private:
  std::string m_chosenPrinter;  // from PRINTERSETUP (the system's name, UTF-8)
};

// The names of the system's printers (UTF-8).
std::vector<std::string> systemPrinterNames();

// For programs without a window (vembactl): the application object Qt's printing needs, made on
// the offscreen platform unless the environment names another. Nothing when one exists already.
// Keep it alive while printing.
std::unique_ptr<QApplication> printingApplication();

}  // namespace vemba::ui
