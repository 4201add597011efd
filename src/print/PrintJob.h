#pragma once
// Printing as tickets, reports and lists use it, with no Qt: a print job places texts, lines and
// pictures on pages in printer dots, with the origin at the top left corner of the printable
// area. Font sizes are in font units of 1/96 inch (FontStyle.h), so the same font prints the
// same size on any printer; callers that place lines one under another measure them with
// lineHeight() in dots. The real job draws through Qt onto a printer, a PDF file or the print preview; the
// recording job (RecordingPrintJob.h) keeps everything for tests.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"
#include "print/FontStyle.h"

namespace vemba::print {

// Where a text stands relative to its x position: starting there, ending there, or centred on it.
enum class Align { Left, Right, Center };

enum class Orientation { Portrait, Landscape };

struct PaperSize {
  double widthMm = 210;
  double heightMm = 297;
  bool operator==(const PaperSize&) const = default;
};
inline constexpr PaperSize kA4{210, 297};
inline constexpr PaperSize kLetter{215.9, 279.4};

class PrintJob {
 public:
  virtual ~PrintJob() = default;

  // Page set-up; takes effect from the next page started (call before the first page).
  virtual void setOrientation(Orientation orientation) = 0;
  virtual void setPaperSize(PaperSize paper) = 0;

  // The printable area in dots, and the dots per inch across and down.
  virtual int pageWidth() const = 0;
  virtual int pageHeight() const = 0;
  virtual int dpiX() const = 0;
  virtual int dpiY() const = 0;

  // Pages. Drawing outside a page starts one.
  virtual void startPage() = 0;
  virtual void endPage() = 0;

  // A CP874 text whose top edge is at y; x is its left edge, right edge or centre by `align`.
  virtual void text(int x, int y, std::string_view text, const FontStyle& font,
                    Align align = Align::Left) = 0;
  virtual void line(int x1, int y1, int x2, int y2, const PenSpec& pen) = 0;
  // A picture file (BMP, PNG, JPEG …) stretched into the rectangle.
  virtual void image(int x, int y, int width, int height, const std::filesystem::path& file) = 0;

  // How wide a text prints and how high a line of the font is, in dots.
  virtual int textWidth(std::string_view text, const FontStyle& font) const = 0;
  virtual int lineHeight(const FontStyle& font) const = 0;

  // Ends the job: the pages go to the printer or the PDF file, or the preview opens (and the
  // call returns when the user closes it). Fails when the output cannot be written.
  virtual Status end() = 0;
};

// How a job is to be opened.
struct PrintRequest {
  std::string documentName;        // CP874; the name the printer queue shows
  std::string printerHint;         // "Ticket", "Report": a printer named so is taken first
  bool preview = false;            // show the pages in the print preview
  std::filesystem::path pdfFile;   // not empty: write the pages to this PDF file instead
};

// Opens print jobs. The real service picks the printer from the system's printer list; tests
// use RecordingPrintService.
class PrintService {
 public:
  virtual ~PrintService() = default;

  // A job on the printer whose name equals the hint (case ignored), else one whose name
  // contains it, else on a printer the user picks; or on the PDF file of the request. Fails
  // when the user cancels the choice. The job ends when end() is called on it.
  virtual Result<std::unique_ptr<PrintJob>> open(const PrintRequest& request) = 0;

  // `PRINTERSETUP`: the printer set-up dialog; the printer chosen there is the one offered
  // when no printer matches a hint.
  virtual void PRINTERSETUP() = 0;
};

// The printer a hint selects from the names: one equal to the hint (case ignored), else the
// first that contains it; nothing when none does or the hint is empty.
std::optional<std::string> choosePrinter(const std::vector<std::string>& names,
                                         std::string_view hint);

}  // namespace vemba::print
