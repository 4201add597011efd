#pragma once
// The program's pictures, drawn by its own code in one style: the main window's picture
// MAIN.BMP (600 × 400, the workflow buttons drawn over its click areas), welcome.bmp for the
// sign-in dialog, goodbye.bmp for the exit question, the 28 × 28 bitmaps of the main window's
// button bar and of the transaction screens' button bar, the application icon and the
// background brush. `vembactl init` writes the bitmaps into a new yard's library folder; a
// yard may replace any of them with its own.
//
// Drawing needs a QGuiApplication; writeArtwork makes one (on the offscreen platform) when the
// process has no application object yet.

#include <QImage>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

namespace vemba::artwork {

// The file names of every bitmap writeArtwork writes, as the screens look them up.
const std::vector<std::string>& artworkFiles();

// The picture of one of those files; a null image for a name that is not one of them.
// REQUIRES: a QGuiApplication exists.
QImage drawArtwork(std::string_view fileName);

// Writes every picture as a BMP file into `folder`, making the folder when needed. A file
// already there under the same name (any letter case) is kept unless `replace`: a yard's own
// pictures are not overwritten. Returns how many files were written. IoError when the folder
// cannot be made or a file cannot be written; Unsupported when the process has a non-GUI
// application object (pictures cannot be drawn then).
Result<int> writeArtwork(const std::filesystem::path& folder, bool replace = false);

// The application icon, `size` pixels square. REQUIRES: a QGuiApplication exists.
QImage applicationIcon(int size);

// The tile of the main window's background brush. REQUIRES: a QGuiApplication exists.
QImage backgroundTile();

}  // namespace vemba::artwork
