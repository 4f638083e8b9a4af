// The PNG writer: pixels read back as written, and refusals that leave no
// file behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps concurrent runs from sharing a file.
TEST(PngWriter, PixelsReadBackTopRowFirst) {
  const fs::path file = fs::temp_directory_path() / ("gloamix-png-writer-" + std::to_string(getpid()) + ".png");
  // Pixels are read as 0xAARRGGBB; the second pixel has alpha 0 but is still expected back as its
  // RGB.
  const std::vector<uint32_t> pixels = {0xFFFF0000u, 0x0000FF00u, 0xFF0000FFu,   // alpha is not stored
                                        0xFF102030u, 0xFFFFFFFFu, 0xFF000000u};
  std::string error;
  ASSERT_TRUE(SavePngRgb(file.string(), 3, 2, pixels, error)) << error;
  const TBitmap b = LoadPicture(file.string());
  ASSERT_EQ(b.Width(), 3);
  ASSERT_EQ(b.Height(), 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      const uint32_t p = pixels[static_cast<std::size_t>(y * 3 + x)];
      // The expected colour takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7.
      EXPECT_EQ(b.PixelToColor(b.PixelValue(x, y)), RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) << x << "," << y;
    }
  }
  fs::remove(file);
}

TEST(PngWriter, RefusesWithoutLeavingAFile) {
  const fs::path dir = fs::temp_directory_path() / ("gloamix-png-writer-dir-" + std::to_string(getpid()));
  fs::create_directories(dir);
  struct Case {
    std::string file;
    int width, height;
    std::size_t pixels;
  };
  // The cases are an empty size, 15 pixels for a 4 x 4 picture, a negative width and a missing
  // parent folder.
  const Case cases[] = {
      {(dir / "none.png").string(), 0, 0, 0},
      {(dir / "short.png").string(), 4, 4, 15},   // fewer pixels than the size
      {(dir / "negative.png").string(), -2, 3, 6},
      {(dir / "no" / "folder.png").string(), 1, 1, 1},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SavePngRgb(c.file, c.width, c.height, std::vector<uint32_t>(c.pixels, 0xFF808080u), error)) << c.file;
    EXPECT_FALSE(error.empty());
    // A refused call must leave no file at the target path.
    EXPECT_FALSE(fs::exists(c.file)) << c.file;
  }
  fs::remove_all(dir);
}

}  // namespace
