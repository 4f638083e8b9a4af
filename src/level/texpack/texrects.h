// What both texture packers (the level build and the page repacker) file:
// the source rectangles of the old pages with the place the packing gives
// them, the copies of the object textures kept, their pixel boxes and the
// fixed-width names they are filed and sorted under.
#pragma once

#include <cstdint>
#include <string>

#include "level/records.h"
#include "level/texture_box.h"

class Tlistmem;

inline constexpr int32_t kPageSide = 256;
inline constexpr int32_t kPageTexels = kPageSide * kPageSide;

// One source rectangle of a page, with the placement the packer gives it.
struct TexRect {
  uint8_t Tile = 0;  // the page
  uint8_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // inclusive pixel box
  uint16_t Height = 0;  // Y1 - Y0 + 1
  uint16_t Width = 0;   // X1 - X0 + 1
  uint8_t NewPage = 0, NewX = 0, NewY = 0;
  uint8_t Placed = 0;
};

// One kept object texture.
struct ObjTexCopy {
  uint16_t Id = 0;  // the old index
  uint16_t NewIndex = 0;
  uint8_t Tile = 0;
  uint8_t X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // its TexRect's key values
  uint8_t Triangle = 0;
  tobject_texture Texture;  // the record as it was when filed
};

// The pixel box of a sprite texture: below version code 6 from its corner
// and the high bytes of its width and height, from code 6 from its sides
// (right and bottom exclusive). A box that passes the page's edge is cut
// there, so that filing and looking up give the same box.
TTexBox SpriteTextureBox(const tsprite_texture& sprite, int32_t versionCode);

// A rectangle of the box on the page, not yet placed.
TexRect MakeTexRect(uint8_t tile, const TTexBox& box);
// The copy of object texture `id` as filed: its page (the tile word's low
// byte), its box and the record as it is.
ObjTexCopy MakeObjTexCopy(uint16_t id, const tobject_texture& texture, bool triangle);

// Where a packed copy's texture lands: its tile word keeps bit 15 and takes
// the rectangle's new page; every corner moves with the rectangle (pixel
// bytes modulo 256).
tobject_texture PlacedObjectTexture(const ObjTexCopy& copy, const TexRect& rect);
// The sprite moved to its packed rectangle: tile word = the new page; below
// version code 6 its corner moves (size kept), from code 6 its four sides.
void PlaceSpriteTexture(tsprite_texture& sprite, const TexRect& rect, int32_t versionCode);
// The rectangle the sprite was filed under in a list sorted by filing names;
// nullptr when there is none.
const TexRect* SpriteRect(const Tlistmem& rects, const tsprite_texture& sprite, int32_t versionCode);

// Filing names: NumToStrW of each value, joined.
std::string RectKey(int32_t tile, int32_t x0, int32_t y0, int32_t x1, int32_t y1);  // width 4 each
std::string IdKey(int32_t id, int32_t width = 4);
// The packing order name: height, then width (width 5 each).
std::string SizeKey(int32_t height, int32_t width);
