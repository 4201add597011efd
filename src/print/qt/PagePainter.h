#pragma once
// Recorded pages painted with Qt GUI alone: the desktop's printer job and the PDF job of the
// programs without a window draw texts, lines and pictures through this one loop, each with its
// own fonts and page set-up. Also the one crossing from CP874 texts to Qt strings, which the
// toolkit above shares.

#include <QFont>
#include <QPagedPaintDevice>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"
#include "print/RecordingPrintJob.h"

namespace vemba::print {

// Every CP874 character is one UTF-16 unit, so positions and widths agree on both sides.
QString toQString(std::string_view cp874);

struct PagePainting {
  // The Qt font of a logical font at the device's resolution.
  std::function<QFont(const FontStyle&)> font;
  // Sets the device's paper and orientation for a page, before it is begun.
  std::function<void(const RecordingPrintJob::Page&)> layOut;
};

// Paints `pages` onto `device` (nothing for no pages). Fails, naming `what`, when the device
// cannot be painted on or finished.
Status paintPages(const std::vector<RecordingPrintJob::Page>& pages, QPagedPaintDevice& device,
                  const PagePainting& how, const std::string& what);

}  // namespace vemba::print
