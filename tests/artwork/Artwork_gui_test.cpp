// The program's pictures: every file written, at its size, the workflow buttons drawn exactly
// over the picture's click areas, and a yard's own pictures kept.

#include "artwork/Artwork.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <fstream>

#include "artwork/PictureLayout.h"
#include "support/GuiTest.h"
#include "users/UserFixture.h"

namespace vemba::artwork {
namespace {

namespace fs = std::filesystem;

// The BMP format is named explicitly; a file that is missing or unreadable gives a null QImage.
QImage load(const fs::path& file) { return QImage(QString::fromStdString(file.string()), "BMP"); }

// Saves the pictures as PNG beside the screenshots, the bitmaps as one enlarged sheet.
void savePreviews(const fs::path& library) {
  // VEMBA_BINARY_DIR is a string literal joined to the suffix at compile time.
  const QString dir = QStringLiteral(VEMBA_BINARY_DIR "/screenshots");
  QDir().mkpath(dir);
  for (const char* name : {"MAIN.BMP", "welcome.bmp", "goodbye.bmp"}) {
    // The part before the first full stop names the preview, so MAIN.BMP becomes artwork-MAIN.png.
    load(library / name).save(dir + QStringLiteral("/artwork-") + QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".png"));
  }
  // The workflow buttons enlarged, to judge the lettering.
  load(library / "MAIN.BMP").copy(0, 90, 360, 310).scaled(720, 620).save(dir + QStringLiteral("/artwork-MAIN-buttons.png"));
  // The first three names are the large pictures and the rest are the 28x28 bitmaps, which is why
  // the sheet and the loop start at index 3.
  const auto& names = artworkFiles();
  // Each cell is 28 × 3 + 16 = 100 pixels: the bitmap enlarged threefold with an 8-pixel margin on
  // each side.
  const int zoom = 3, cell = 28 * zoom + 16;
  // Six bitmaps per row; adding 5 before dividing rounds up, so 22 bitmaps give (22 + 5) / 6 = 4
  // rows.
  QImage sheet(cell * 6, cell * static_cast<int>((names.size() - 3 + 5) / 6), QImage::Format_RGB32);
  sheet.fill(QColor(0xef, 0xef, 0xef));
  QPainter p(&sheet);
  for (std::size_t i = 3; i < names.size(); ++i) {
    const int n = static_cast<int>(i - 3);
    p.drawImage(QRect((n % 6) * cell + 8, (n / 6) * cell + 8, 28 * zoom, 28 * zoom), load(library / names[i]));
  }
  sheet.save(dir + QStringLiteral("/artwork-bitmaps.png"));
}

class ArtworkTest : public ::testing::Test {
 protected:
  void SetUp() override { vemba::testing::app(); }
  testing::UserFixture f;
};

// writeArtwork returns how many files it wrote: 3 pictures plus 11 and 11 bitmaps, 25 in all.
// MAIN.BMP must be 600x400; the sizes of welcome and goodbye are not checked.
TEST_F(ArtworkTest, WritesEveryPictureAtItsSize) {
  const fs::path library = f.folder() / "library";
  auto written = writeArtwork(library);
  ASSERT_TRUE(written.isOk()) << written.status().message();
  EXPECT_EQ(*written, static_cast<int>(artworkFiles().size()));
  EXPECT_EQ(artworkFiles().size(), 3u + 11u + 11u) << "the pictures, the main bar, the screens' bar";
  for (const std::string& name : artworkFiles()) {
    const QImage image = load(library / name);
    ASSERT_FALSE(image.isNull()) << name;
    if (name == "MAIN.BMP") {
      EXPECT_EQ(image.size(), QSize(600, 400));
    } else if (name != "welcome.bmp" && name != "goodbye.bmp") {
      EXPECT_EQ(image.size(), QSize(28, 28)) << name;
    }
  }
  savePreviews(library);
}

// Each button's border must lie exactly on its left, right and top edges, with a different colour
// one pixel outside. The bottom is clamped to the last row so that the middle row stays inside the
// picture.
TEST_F(ArtworkTest, TheWorkflowButtonsAreDrawnExactlyOverTheClickAreas) {
  const QImage picture = drawArtwork("MAIN.BMP");
  const QColor border(0x4a, 0x33, 0x00);
  for (const PictureButton& a : pictureButtons()) {
    const int bottom = std::min(a.bottom, kPictureHeight - 1);
    const int middleRow = (a.top + bottom) / 2;
    const int middleColumn = (a.left + a.right) / 2;
    EXPECT_EQ(picture.pixelColor(a.left, middleRow), border) << a.left;
    EXPECT_EQ(picture.pixelColor(a.right, middleRow), border) << a.right;
    EXPECT_EQ(picture.pixelColor(middleColumn, a.top), border) << a.top;
    EXPECT_NE(picture.pixelColor(a.left - 1, middleRow), border) << a.left - 1;
    EXPECT_NE(picture.pixelColor(a.right + 1, middleRow), border) << a.right + 1;
    EXPECT_NE(picture.pixelColor(middleColumn, a.top - 1), border) << a.top - 1;
    // The bottom edge is checked only when it lies inside the picture's height.
    if (a.bottom < kPictureHeight) {
      EXPECT_EQ(picture.pixelColor(middleColumn, a.bottom), border) << a.bottom;
      EXPECT_NE(picture.pixelColor(middleColumn, a.bottom + 1), border) << a.bottom + 1;
    }
  }
}

// An existing DOOR.BMP counts as present under any letter case, so one file fewer is written and
// no door.bmp appears. A second run writes nothing, and replace=true rewrites every file under the
// name already on disk.
TEST_F(ArtworkTest, AYardsOwnPicturesAreKeptUnlessReplaced) {
  const fs::path library = f.folder() / "library";
  fs::create_directories(library);
  std::ofstream(library / "DOOR.BMP") << "the yard's own";
  auto written = writeArtwork(library);
  ASSERT_TRUE(written.isOk());
  EXPECT_EQ(*written, static_cast<int>(artworkFiles().size()) - 1);
  EXPECT_FALSE(fs::exists(library / "door.bmp"));
  EXPECT_EQ(*writeArtwork(library), 0);
  EXPECT_EQ(*writeArtwork(library, /*replace=*/true), static_cast<int>(artworkFiles().size()));
  EXPECT_EQ(load(library / "DOOR.BMP").size(), QSize(28, 28)) << "replaced under the yard's name";
  EXPECT_FALSE(fs::exists(library / "door.bmp"));
}

}  // namespace
}  // namespace vemba::artwork
