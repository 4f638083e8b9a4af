/*
 * Computes an object texture's pixel box as the minimum and maximum corner bytes. The level
 * overload returns an all-zero box for an id past the table, and skips the fourth corner for
 * triangles.
 */
#include "level/texture_box.h"

#include <algorithm>

#include "level/level.h"

TTexBox TextureBox(const tobject_texture& texture, bool triangle) {
  const int corners = triangle ? 3 : 4;
  TTexBox box;
  // Seeding from corner 0 keeps the box inside the corners: x bytes 10, 40, 25 give X0 10 and X1
  // 40.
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

TTexBox TextureBox(const Ttrlevel& level, uint32_t id) {
  if (id >= level.ObjectTextures.size()) return {};
  return TextureBox(level.ObjectTextures[id], level.IsTriangleTexture(id));
}
