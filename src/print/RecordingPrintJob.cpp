/*
 * A PrintJob that records every drawing call per page instead of printing. Its sizes are estimated
 * from the font alone. The nested Tracked job hands itself back to RecordingPrintService when it
 * ends, so tests can inspect each finished job. Drawing without an open page starts one, and each
 * page keeps the orientation and paper that were set when it started.
 */
#include "print/RecordingPrintJob.h"

#include <cmath>
#include <cstdlib>

namespace vemba::print {
namespace {

// Thai marks written above or below the consonant before them: they take no width.
bool isZeroWidth(unsigned char c) { return c == 0xD1 || (c >= 0xD4 && c <= 0xDA) || (c >= 0xE7 && c <= 0xEE); }

// Millimetres to dots, rounded: A4 at 300 dpi gives 210 mm → 2480 dots across and 297 mm → 3508
// down.
int dots(double mm, int dpi) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); }

}  // namespace

RecordingPrintJob::RecordingPrintJob(std::string documentName, int dpi, PaperSize paper)
    : m_documentName(std::move(documentName)), m_dpi(dpi), m_paper(paper) {}

int RecordingPrintJob::pageWidth() const {
  // Landscape swaps the paper's sides, so the width comes from the paper's height.
  return dots(m_orientation == Orientation::Portrait ? m_paper.widthMm : m_paper.heightMm, m_dpi);
}

int RecordingPrintJob::pageHeight() const {
  return dots(m_orientation == Orientation::Portrait ? m_paper.heightMm : m_paper.widthMm, m_dpi);
}

void RecordingPrintJob::startPage() {
  if (m_pageOpen) endPage();
  // The page stores the orientation and paper current now, so a later setOrientation affects only
  // pages started after it.
  m_pages.push_back(Page{m_orientation, m_paper, {}});
  m_pageOpen = true;
}

void RecordingPrintJob::endPage() { m_pageOpen = false; }

// Lets text(), line() and image() be called with no startPage(), as the PrintJob contract allows.
void RecordingPrintJob::ensurePage() {
  if (!m_pageOpen) startPage();
}

void RecordingPrintJob::text(int x, int y, std::string_view text, const FontStyle& font,
                             Align align) {
  ensurePage();
  m_pages.back().items.emplace_back(Text{x, y, std::string(text), font, align});
}

void RecordingPrintJob::line(int x1, int y1, int x2, int y2, const PenSpec& pen) {
  ensurePage();
  m_pages.back().items.emplace_back(Line{x1, y1, x2, y2, pen});
}

void RecordingPrintJob::image(int x, int y, int width, int height,
                              const std::filesystem::path& file) {
  ensurePage();
  m_pages.back().items.emplace_back(Image{x, y, width, height, file});
}

// The em derives from the font's height in dots. For height 16 units at 300 dpi, fontDots gives 50
// dots; 0.8 of that is 40.
double RecordingPrintJob::emOf(const FontStyle& font) const {
  const FontStyle dots = inDots(font, m_dpi);
  // A negative height already is the letters' height, so its magnitude is the em: -16 units at 300
  // dpi gives 50.
  if (dots.height < 0) return -dots.height;
  if (dots.height > 0) return dots.height * 0.8;  // the cell holds some leading above the letters
  return m_dpi / 6.0;                              // 12 points
}

int RecordingPrintJob::textWidth(std::string_view text, const FontStyle& font) const {
  // Without a configured width each counted byte is half an em wide: height -16 at 300 dpi gives
  // em 50, so "ABC" is 3 × 25 = 75 dots.
  const double each = font.width > 0 ? fontDots(font.width, m_dpi) : emOf(font) / 2;
  double width = 0;
  for (char c : text) {
    if (!isZeroWidth(static_cast<unsigned char>(c))) width += each;
  }
  return static_cast<int>(std::lround(width));
}

// A positive height is the whole cell, so it is the line height itself. Otherwise the em is
// stretched by 1.25: height -16 at 300 dpi gives 50 × 1.25 = 62.5, rounded to 63.
int RecordingPrintJob::lineHeight(const FontStyle& font) const {
  if (font.height > 0) return fontDots(font.height, m_dpi);
  return static_cast<int>(std::lround(emOf(font) * 1.25));
}

// Closes any open page so pages() reflects a finished job. Recording cannot fail, so this always
// returns ok.
Status RecordingPrintJob::end() {
  if (m_pageOpen) endPage();
  m_ended = true;
  return Status::ok();
}

// Flattens all pages in drawing order. Images are not collected by either of these helpers.
std::vector<RecordingPrintJob::Text> RecordingPrintJob::texts() const {
  std::vector<Text> out;
  for (const auto& page : m_pages) {
    for (const auto& item : page.items) {
      if (const auto* t = std::get_if<Text>(&item)) out.push_back(*t);
    }
  }
  return out;
}

std::vector<RecordingPrintJob::Line> RecordingPrintJob::lines() const {
  std::vector<Line> out;
  for (const auto& page : m_pages) {
    for (const auto& item : page.items) {
      if (const auto* l = std::get_if<Line>(&item)) out.push_back(*l);
    }
  }
  return out;
}

// A recording job that hands itself to its service when it ends.
class RecordingPrintService::Tracked final : public RecordingPrintJob {
 public:
  // The base reads request.documentName before m_request moves the request, because bases are
  // initialised before members. The service is held by reference and must outlive the job.
  Tracked(RecordingPrintService& service, PrintRequest request)
      : RecordingPrintJob(request.documentName), m_service(service), m_request(std::move(request)) {}

  Status end() override {
    const Status s = RecordingPrintJob::end();
    // Copies this job's recorded state, as a plain RecordingPrintJob, into the service. Each call
    // of end() appends one entry.
    m_service.m_jobs.push_back(Job{m_request, *this});
    return s;
  }

 private:
  RecordingPrintService& m_service;
  PrintRequest m_request;
};

// A cancelNext() request affects only one open(): the flag is cleared and this call fails,
// simulating a user who cancels the printer choice.
Result<std::unique_ptr<PrintJob>> RecordingPrintService::open(const PrintRequest& request) {
  if (m_cancelNext) {
    m_cancelNext = false;
    return Status::error(StatusCode::NotFound, "no printer chosen");
  }
  return std::unique_ptr<PrintJob>(std::make_unique<Tracked>(*this, request));
}

}  // namespace vemba::print
