#pragma once
// A print job that keeps every page with its texts (position in dots, font, alignment), lines
// and pictures, for tests of tickets and reports; and a print service that hands such jobs out
// and keeps each ended job. Text widths are estimated from the font (half the character height
// per character unless the font gives a width; Thai vowel and tone marks take no width).

#include <deque>
#include <variant>

#include "print/PrintJob.h"

namespace vemba::print {

class RecordingPrintJob : public PrintJob {
 public:
  struct Text {
    int x = 0;
    int y = 0;
    std::string text;  // CP874
    FontStyle font;
    Align align = Align::Left;
  };
  struct Line {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    PenSpec pen;
  };
  struct Image {
    int x = 0, y = 0, width = 0, height = 0;
    std::filesystem::path file;
  };
  using Item = std::variant<Text, Line, Image>;
  struct Page {
    Orientation orientation = Orientation::Portrait;
    PaperSize paper;
    std::vector<Item> items;
  };

  // A job on paper of `paper` size at `dpi` dots per inch, the whole sheet printable.
  explicit RecordingPrintJob(std::string documentName = {}, int dpi = 300, PaperSize paper = kA4);

  void setOrientation(Orientation orientation) override { m_orientation = orientation; }
  void setPaperSize(PaperSize paper) override { m_paper = paper; }
  int pageWidth() const override;
  int pageHeight() const override;
  int dpiX() const override { return m_dpi; }
  int dpiY() const override { return m_dpi; }
  void startPage() override;
  void endPage() override;
  void text(int x, int y, std::string_view text, const FontStyle& font,
            Align align = Align::Left) override;
  void line(int x1, int y1, int x2, int y2, const PenSpec& pen) override;
  void image(int x, int y, int width, int height, const std::filesystem::path& file) override;
  int textWidth(std::string_view text, const FontStyle& font) const override;
  int lineHeight(const FontStyle& font) const override;
  Status end() override;

  const std::string& documentName() const { return m_documentName; }
  Orientation orientation() const { return m_orientation; }
  PaperSize paper() const { return m_paper; }
  const std::vector<Page>& pages() const { return m_pages; }
  bool ended() const { return m_ended; }

  // Every text (line) of every page, in the order drawn.
  std::vector<Text> texts() const;
  std::vector<Line> lines() const;

 protected:
  // The character height of a font in dots (its em).
  double emOf(const FontStyle& font) const;
  bool pageOpen() const { return m_pageOpen; }

 private:
  void ensurePage();

  std::string m_documentName;
  int m_dpi;
  PaperSize m_paper;
  Orientation m_orientation = Orientation::Portrait;
  std::vector<Page> m_pages;
  bool m_pageOpen = false;
  bool m_ended = false;
};

// Hands out recording jobs and keeps each one when it ends.
class RecordingPrintService : public PrintService {
 public:
  struct Job {
    PrintRequest request;
    RecordingPrintJob pages;
  };

  Result<std::unique_ptr<PrintJob>> open(const PrintRequest& request) override;
  void PRINTERSETUP() override { ++m_setups; }

  // The user cancels the next printer choice: the next open() fails.
  void cancelNext() { m_cancelNext = true; }

  // The ended jobs, oldest first.
  const std::deque<Job>& jobs() const { return m_jobs; }
  const Job* last() const { return m_jobs.empty() ? nullptr : &m_jobs.back(); }
  int setups() const { return m_setups; }

 private:
  class Tracked;
  std::deque<Job> m_jobs;
  bool m_cancelNext = false;
  int m_setups = 0;
};

}  // namespace vemba::print
