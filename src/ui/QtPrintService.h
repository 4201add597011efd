#pragma once
// Print jobs on the system's printers (the CUPS printer list through Qt): the printer whose
// name equals, else contains, the request's hint ("Ticket", "Report"); when none does, the
// printer the user picks in the print dialog (offering the one chosen in PRINTERSETUP). A
// request with a PDF file writes the pages there instead, at 300 dots per inch, without asking.
// The printer chosen in PRINTERSETUP is kept in the station's configuration file
// ([Printer] Name), so each station offers its own printer again after a restart.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "print/PrintJob.h"

#include <QApplication>

namespace vemba::ui {

class QtPrintService final : public print::PrintService {
 public:
  // `stationFile`: the station's configuration file, where the chosen printer is kept; empty:
  // the choice lasts for this run. `printerNames` lists the system's printers.
  explicit QtPrintService(std::filesystem::path stationFile = {},
                          std::function<std::vector<std::string>()> printerNames = {});

  Result<std::unique_ptr<print::PrintJob>> open(const print::PrintRequest& request) override;
  // The printer set-up dialog "  ส่วนการตั้งค่าเครื่องพิมพ์": the system's printers in a list, the
  // chosen one first selected; "&ตกลง" keeps the choice (and writes it to the station's file).
  // Without any printer it says so.
  void PRINTERSETUP() override;

  // The printer chosen in PRINTERSETUP (the system's name, UTF-8), or empty.
  const std::string& chosenPrinter() const { return m_chosenPrinter; }

 private:
  std::filesystem::path m_stationFile;
  std::function<std::vector<std::string>()> m_printerNames;
  std::string m_chosenPrinter;
};

// The names of the system's printers (UTF-8).
std::vector<std::string> systemPrinterNames();

// For programs without a window (vembactl): the application object Qt's printing needs, made on
// the offscreen platform unless the environment names another. Nothing when one exists already.
// Keep it alive while printing.
std::unique_ptr<QApplication> printingApplication();

}  // namespace vemba::ui
