#include "texgrind/texrecords.h"

#include <algorithm>

#include "foundation/listmem.h"

TTexBox ObjectTextureBox(const tobject_texture& texture, bool triangle) {
  const int corners = triangle ? 3 : 4;
  TTexBox box;
  box.X0 = box.X1 = texture.Corners[0].XPixel;
  box.Y0 = box.Y1 = texture.Corners[0].YPixel;
  for (int c = 1; c < corners; ++c) {
    const tobject_texture_corner& corner = texture.Corners[static_cast<std::size_t>(c)];
    box.X0 = std::min(box.X0, corner.XPixel);
    box.X1 = std::max(box.X1, corner.XPixel);
    box.Y0 = std::min(box.Y0, corner.YPixel);
    box.Y1 = std::max(box.Y1, corner.YPixel);
  }
  return box;
}

std::string RectKey(int32_t tile, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  return NumToStrW(tile, 4) + NumToStrW(x0, 4) + NumToStrW(y0, 4) + NumToStrW(x1, 4) +
         NumToStrW(y1, 4);
}

std::string IdKey(int32_t id) { return NumToStrW(id, 4); }

std::string SizeKey(int32_t height, int32_t width) {
  return NumToStrW(height, 5) + NumToStrW(width, 5);
}
