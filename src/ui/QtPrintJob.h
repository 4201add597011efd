#pragma once
// A print job drawn through Qt: texts, lines and pictures are kept page by page (as the
// recording job does) and painted when the job ends, onto the printer or PDF file, or into the
// print preview, from which the user prints or closes. Sizes and text widths come from the
// printer itself.

#include <QPrinter>
#include <memory>

#include "print/RecordingPrintJob.h"

class QWidget;

namespace vemba::ui {

class QtPrintJob final : public print::RecordingPrintJob {
 public:
  // `previewOwner` is the window the preview belongs to when `preview` is set.
  QtPrintJob(std::unique_ptr<QPrinter> printer, std::string documentName, bool preview,
             QWidget* previewOwner = nullptr);

  void setOrientation(print::Orientation orientation) override;
  void setPaperSize(print::PaperSize paper) override;
  int pageWidth() const override;
  int pageHeight() const override;
  int dpiX() const override;
  int dpiY() const override;
  int textWidth(std::string_view text, const print::FontStyle& font) const override;
  int lineHeight(const print::FontStyle& font) const override;
  Status end() override;

 private:
  Status paintOn(QPrinter& printer) const;

  std::unique_ptr<QPrinter> m_printer;
  bool m_preview;
  QWidget* m_previewOwner;
};

}  // namespace vemba::ui
