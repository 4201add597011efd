#pragma once
// Print jobs written to PDF files with Qt GUI alone (no Qt Widgets, no printer system), for
// programs without a window. Pages are kept as the recording job keeps them and painted into
// the file when the job ends, at 300 dots per inch with the whole sheet printable. Font
// heights and widths count as pixels at 96 per inch, scaled to the file's resolution, so a
// text has the same size on paper whatever the resolution.
//
// A QGuiApplication must exist while jobs are measured and painted (pdfApplication()).

#include <filesystem>
#include <memory>

#include <QGuiApplication>

#include "print/RecordingPrintJob.h"

namespace vemba::tickets {

class PdfPrintJob final : public print::RecordingPrintJob {
 public:
  static constexpr int kDpi = 300;

  PdfPrintJob(std::filesystem::path file, std::string documentName);

  int textWidth(std::string_view text, const print::FontStyle& font) const override;
  int lineHeight(const print::FontStyle& font) const override;
  Status end() override;

 private:
  std::filesystem::path m_file;
};

// Opens PdfPrintJobs on the request's PDF file. A request without one fails (Invalid): there
// is no printer to choose here.
class PdfPrintService final : public print::PrintService {
 public:
  Result<std::unique_ptr<print::PrintJob>> open(const print::PrintRequest& request) override;
  void PRINTERSETUP() override {}
};

// The application object Qt's fonts and painting need, on the offscreen platform unless the
// environment names another; nothing when one exists already. Keep it alive while printing.
std::unique_ptr<QGuiApplication> pdfApplication();

}  // namespace vemba::tickets
