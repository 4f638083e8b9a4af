/*
 * Provides helpers for the 2D view tests: building project rooms of a given size, turning a colour
 * into what a 16-bit surface stores, reading pixels, and dumping a bitmap as a PPM image.
 */
#include "views2d_support.h"

#include <cstdlib>
#include <fstream>

namespace views2d_test {

// Resizing to RoomCount + 1 keeps slot 0 and rooms 1..RoomCount and drops any spare slots, so the
// new room lands at index RoomCount + 1.
tcuarto& AddRoom(tcuarto_list& project, int width, int depth, int32_t x, int32_t z, int32_t y, int height) {
  // Rooms 1..RoomCount, whatever spare slots the project keeps behind them.
  project.Rooms.resize(static_cast<std::size_t>(project.RoomCount) + 1);
  tcuarto room;
  room.Width = static_cast<uint16_t>(width);
  room.Depth = static_cast<uint16_t>(depth);
  room.Height = static_cast<uint16_t>(height);
  room.X = x;
  room.Z = z;
  room.Y = y;
  // The grid has width + 1 columns of depth + 1 sectors, so a 4 x 4 room gets 5 x 5 sectors.
  room.Sectors.assign(static_cast<std::size_t>(width) + 1,
                      std::vector<tcuarto_sector>(static_cast<std::size_t>(depth) + 1));
  project.Rooms.push_back(std::move(room));
  project.RoomCount = static_cast<uint8_t>(project.Rooms.size() - 1);
  return project.Rooms.back();
}

// The colour goes into a 1 x 1 16-bit bitmap and back, so expected values lose the same low bits
// as the surfaces they are compared with.
TColor Shown(TColor color) {
  const TBitmap sample(1, 1, pf16bit);
  return sample.PixelToColor(sample.ColorToPixel(color));
}

TColor PixelAt(const TBitmap& bitmap, int32_t x, int32_t y) { return bitmap.Canvas().Pixel(x, y); }

// Returns without writing when the variable is unset. Otherwise it writes a binary P6 header
// followed by the red, green and blue bytes of each pixel, row by row.
void Snapshot(const TBitmap& bitmap, const std::string& name) {
  const char* folder = std::getenv("GLOAMIX_VIEWS2D_SNAPSHOTS");
  if (folder == nullptr) return;
  std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
  out << "P6\n" << bitmap.Width() << " " << bitmap.Height() << "\n255\n";
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const TColor c = PixelAt(bitmap, x, y);
      out.put(static_cast<char>(GetRValue(c))).put(static_cast<char>(GetGValue(c))).put(static_cast<char>(GetBValue(c)));
    }
  }
}

}  // namespace views2d_test
