// Records of the texture repacker: the filed page rectangles, the copies of
// the used object textures and the room-face fragments.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "level/records.h"
#include "level/texture_box.h"

// One source rectangle of a page, with the placement the packer gives it.
struct TexRect {
  uint8_t Tile = 0;  // the page
  uint8_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // inclusive pixel box
  uint16_t Height = 0;  // Y1 - Y0 + 1
  uint16_t Width = 0;   // X1 - X0 + 1
  uint8_t NewPage = 0, NewX = 0, NewY = 0;
  uint8_t Placed = 0;
};

// One used object texture.
struct ObjTexCopy {
  uint16_t Id = 0;
  uint16_t NewIndex = 0;
  uint8_t Tile = 0;
  uint8_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // its TexRect's key values
  uint8_t Triangle = 0;
  tobject_texture Texture;  // the record as it was when filed
};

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


// Filing names.
std::string RectKey(int32_t tile, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
std::string IdKey(int32_t id);
// The packing order name: height, then width.
std::string SizeKey(int32_t height, int32_t width);
