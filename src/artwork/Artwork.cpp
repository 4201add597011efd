#include "artwork/Artwork.h"

#include <QGuiApplication>
#include <QPainter>
#include <optional>
#include <system_error>

#include "artwork/ArtworkIcons.h"
#include "artwork/ArtworkScenes.h"
#include "artwork/ArtworkStyle.h"
#include "base/Cp874.h"

namespace vemba::artwork {
namespace {

namespace fs = std::filesystem;

// The file of `folder` whose name equals `name` without regard to case, if there is one.
std::optional<fs::path> existingFile(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (text::equalsIgnoreCase(entry.path().filename().string(), name)) return entry.path();
  }
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& artworkFiles() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{"MAIN.BMP", "welcome.bmp", "goodbye.bmp"};
    const auto& icons = art::iconFiles();
    n.insert(n.end(), icons.begin(), icons.end());
    return n;
  }();
  return names;
}

QImage drawArtwork(std::string_view fileName) {
  if (text::equalsIgnoreCase(fileName, "MAIN.BMP")) return art::mainPicture();
  if (text::equalsIgnoreCase(fileName, "welcome.bmp")) return art::welcome();
  if (text::equalsIgnoreCase(fileName, "goodbye.bmp")) return art::goodbye();
  return art::icon(fileName);
}

Result<int> writeArtwork(const fs::path& folder, bool replace) {
  // Text is laid out by the GUI application's font database: make one for the drawing when the
  // process has none, on the offscreen platform so that no display is needed.
  std::optional<QGuiApplication> own;
  if (QCoreApplication::instance() == nullptr) {
    static int argc = 3;
    static char name[] = "vemba-artwork";
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, platformOption, offscreen, nullptr};
    own.emplace(argc, argv);
  } else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
    return Status::error(StatusCode::Unsupported, "pictures need a GUI application to be drawn");
  }

  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return Status::error(StatusCode::IoError, "cannot make " + folder.string() + ": " + ec.message());
  int written = 0;
  for (const std::string& name : artworkFiles()) {
    const std::optional<fs::path> existing = existingFile(folder, name);
    if (existing && !replace) continue;
    const QImage image = drawArtwork(name).convertToFormat(QImage::Format_RGB888);
    const fs::path file = existing.value_or(folder / name);
    if (!image.save(QString::fromStdString(file.string()), "BMP")) {
      return Status::error(StatusCode::IoError, "cannot write " + file.string());
    }
    ++written;
  }
  return written;
}

QImage applicationIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  art::emblem(painter, QPointF(size / 2.0, size / 2.0), size / 2.0 - 1);
  return image;
}

QImage backgroundTile() {
  // A quiet woven texture in the picture's green, so the picture stands out from it.
  QImage image = art::canvas(16, 16, QColor(0x2c, 0x4a, 0x38));
  QPainter painter(&image);
  painter.setPen(QColor(0x33, 0x54, 0x40));
  painter.drawLine(0, 0, 15, 15);
  painter.drawLine(8, 0, 15, 7);
  painter.drawLine(0, 8, 7, 15);
  return image;
}

}  // namespace vemba::artwork
