/*
 * Loads two picture files and counts the pixels whose colours differ by more than a tolerance,
 * reads a picture's size, and writes a generated checker picture as PNG. Failures to load are
 * reported as -1 with a reason or as false, never as exceptions. The helpers share no state and
 * may be called in any order.
 */
#include "picture_compare.h"

#include <cstdlib>
#include <exception>
#include <vector>

#include "platform/picture/picture.h"
#include "platform/picture/png_writer.h"

int DifferingPixels(const std::string& picture, const std::string& golden, int tolerance, std::string& error) {
  try {
    const TBitmap a = LoadPicture(picture);
    const TBitmap b = LoadPicture(golden);
    // Pictures of different sizes cannot be compared pixel by pixel, so the call fails with -1
    // instead.
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
      error = "sizes differ";
      return -1;
    }
    int differing = 0;
    for (int32_t y = 0; y < a.Height(); ++y) {
      for (int32_t x = 0; x < a.Width(); ++x) {
        const TColor p = a.PixelToColor(a.PixelValue(x, y));
        const TColor q = b.PixelToColor(b.PixelValue(x, y));
        const int dr = std::abs(GetRValue(p) - GetRValue(q));
        const int dg = std::abs(GetGValue(p) - GetGValue(q));
        const int db = std::abs(GetBValue(p) - GetBValue(q));
        // A pixel counts once however many of its channels exceed the tolerance; with tolerance 0,
        // any difference counts.
        if (dr > tolerance || dg > tolerance || db > tolerance) ++differing;
      }
    }
    return differing;
  } catch (const std::exception& e) {
    error = e.what();
    return -1;
  }
}

bool PictureSize(const std::string& picture, int& width, int& height) {
  try {
    const TBitmap a = LoadPicture(picture);
    width = a.Width();
    height = a.Height();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool WriteCheckerPicture(const std::string& fileName) {
  const uint32_t colours[4] = {0xFFC04020u, 0xFF20A040u, 0xFF3050D0u, 0xFFE0E0E0u};
  std::vector<uint32_t> pixels(256 * 256);
  for (int y = 0; y < 256; ++y) {
    // The colour index is (x / 64 + y / 64) % 4, so neighbouring squares always differ. For
    // example, pixel (70, 130) gives 1 + 2 = 3, the fourth colour.
    for (int x = 0; x < 256; ++x) pixels[static_cast<std::size_t>(y * 256 + x)] = colours[((x / 64) + (y / 64)) % 4];
  }
  std::string error;
  // The writer's error text is dropped; only success or failure reaches the caller.
  return SavePngRgb(fileName, 256, 256, pixels, error);
}
