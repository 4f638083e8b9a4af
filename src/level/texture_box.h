// The pixel box of an object texture, shared by the mesh drawing and the
// texture repacker.
#pragma once

#include <cstdint>

#include "level/records.h"

class Ttrlevel;

// Smallest and largest x and y pixel bytes over an object texture's corners.
struct TTexBox {
  uint8_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

// Over corners 0, 1 and 2, and corner 3 too unless `triangle`.
TTexBox TextureBox(const tobject_texture& texture, bool triangle);
// Ttrlevel.TextureBox: the box of object texture `id`, its fourth corner
// left out when IsTriangleTexture says so; all zero for an id past the table.
TTexBox TextureBox(const Ttrlevel& level, uint32_t id);
