// Records of the texture repacker beyond those the packers share
// (level/texpack/texrects.h): the room-face fragments.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level/records.h"
#include "level/texpack/texrects.h"

// One distinct object texture used by room faces.
struct TexFragment {
  int32_t Id = 0;
  int32_t NewIndex = 0;
  int32_t Parent = -1;  // index into the fragments; -1 none
  uint16_t Tile = 0;    // the tile word without bit 15
  int32_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  // Pixel deltas: corner 0 x, corner 0 y, ..., corner 3 y.
  std::array<int32_t, 8> Delta{};
  tobject_texture Texture;
};

struct FragmentMapRec {
  int32_t Id = 0;
  int32_t NewIndex = 0;
};
