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

namespace {

// Appends NumToStrW(value, width) to the key.
void AppendField(std::string& key, int32_t value, int32_t width) {
  char digits[12];
  int32_t n = 0;
  if (value >= 0) {
    do {
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
  } else {
    key += NumToStrW(value, width);
    return;
  }
  key.append(static_cast<std::size_t>(std::max(width - n, 0)), ' ');
  while (n > 0) key += digits[--n];
}

}  // namespace

std::string RectKey(int32_t tile, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  std::string key;
  key.reserve(20);
  AppendField(key, tile, 4);
  AppendField(key, x0, 4);
  AppendField(key, y0, 4);
  AppendField(key, x1, 4);
  AppendField(key, y1, 4);
  return key;
}

std::string IdKey(int32_t id) { return NumToStrW(id, 4); }

std::string SizeKey(int32_t height, int32_t width) {
  std::string key;
  key.reserve(10);
  AppendField(key, height, 5);
  AppendField(key, width, 5);
  return key;
}
