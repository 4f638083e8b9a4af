/*
 * Converts sprite and object textures into TexRect boxes and builds the string keys used to find
 * and order them, then writes placed positions back into the textures. SpriteTextureBox reads the
 * box as one of two layouts, chosen by version code, and PlaceSpriteTexture writes the same layout
 * back. RectKey identifies a box by its tile and corners, and SpriteRect rebuilds that key to find
 * a sprite's rectangle again. SizeKey puts height before width in fixed-width fields.
 */
#include "level/texpack/texrects.h"

#include <algorithm>

#include "foundation/listmem.h"

TTexBox SpriteTextureBox(const tsprite_texture& sprite, int32_t versionCode) {
  int32_t x0, y0, x1, y1;
  if (versionCode >= 6) {
    x0 = sprite.Left;
    y0 = sprite.Top;
    // In this layout right and bottom are exclusive, so 1 is taken off to get an inclusive box.
    x1 = sprite.Right - 1;
    y1 = sprite.Bottom - 1;
  } else {
    x0 = sprite.X;
    y0 = sprite.Y;
    // Width and height keep the pixel count in their high byte: a Width of 0x1F00 at X 10 gives x1
    // = 41.
    x1 = x0 + (sprite.Width >> 8);
    y1 = y0 + (sprite.Height >> 8);
  }
  auto clamp = [](int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
  TTexBox box;
  box.X0 = clamp(x0);
  box.Y0 = clamp(y0);
  // Clamping keeps the box on a 256-pixel page, and max stops it from inverting.
  box.X1 = std::max(clamp(x1), box.X0);
  box.Y1 = std::max(clamp(y1), box.Y0);
  return box;
}

TexRect MakeTexRect(uint8_t tile, const TTexBox& box) {
  TexRect rect;
  rect.Tile = tile;
  rect.X0 = box.X0;
  rect.Y0 = box.Y0;
  rect.X1 = box.X1;
  rect.Y1 = box.Y1;
  // The box is inclusive, so X0 10 and X1 41 give a width of 32.
  rect.Height = static_cast<uint16_t>(box.Y1 - box.Y0 + 1);
  rect.Width = static_cast<uint16_t>(box.X1 - box.X0 + 1);
  return rect;
}

ObjTexCopy MakeObjTexCopy(uint16_t id, const tobject_texture& texture, bool triangle) {
  const TTexBox box = TextureBox(texture, triangle);
  ObjTexCopy copy;
  copy.Id = id;
  copy.Tile = static_cast<uint8_t>(texture.Tile & 0xFF);
  copy.X0 = box.X0;
  copy.Y0 = box.Y0;
  copy.X1 = box.X1;
  copy.Y1 = box.Y1;
  copy.Triangle = triangle ? 1 : 0;
  copy.Texture = texture;
  return copy;
}

tobject_texture PlacedObjectTexture(const ObjTexCopy& copy, const TexRect& rect) {
  tobject_texture t = copy.Texture;
  // Only the new page is replaced; the top flag bit of Tile is kept.
  t.Tile = static_cast<uint16_t>((t.Tile & 0x8000) | rect.NewPage);
  for (tobject_texture_corner& c : t.Corners) {
    // Each corner keeps its offset from the box origin, and the result wraps modulo 256 as a
    // uint8_t.
    c.XPixel = static_cast<uint8_t>(c.XPixel - copy.X0 + rect.NewX);
    c.YPixel = static_cast<uint8_t>(c.YPixel - copy.Y0 + rect.NewY);
  }
  return t;
}

void PlaceSpriteTexture(tsprite_texture& sprite, const TexRect& rect, int32_t versionCode) {
  sprite.Tile = rect.NewPage;
  if (versionCode >= 6) {
    sprite.Left = rect.NewX;
    sprite.Top = rect.NewY;
    // Rebuilds exclusive edges, matching the subtraction in SpriteTextureBox.
    sprite.Right = static_cast<uint16_t>(sprite.Left + rect.Width);
    sprite.Bottom = static_cast<uint16_t>(sprite.Top + rect.Height);
  } else {
    sprite.X = rect.NewX;
    sprite.Y = rect.NewY;
  }
}

const TexRect* SpriteRect(const Tlistmem& rects, const tsprite_texture& sprite, int32_t versionCode) {
  const TTexBox box = SpriteTextureBox(sprite, versionCode);
  // Builds the key from the same box as when the rectangle was filed, so a sprite finds its own
  // rectangle.
  return static_cast<const TexRect*>(rects.DataByName(RectKey(sprite.Tile & 0xFF, box.X0, box.Y0, box.X1, box.Y1)));
}

namespace {

// Appends NumToStrW(value, width) to the key.
void AppendField(std::string& key, int32_t value, int32_t width) {
  char digits[12];
  int32_t n = 0;
  if (value >= 0) {
    do {
      // Digits are collected least significant first, then emitted in reverse after the padding.
      digits[n++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value != 0);
  } else {
    key += NumToStrW(value, width);
    return;
  }
  // Right-aligned with spaces, so 7 at width 4 becomes "   7"; longer numbers are not cut.
  key.append(static_cast<std::size_t>(std::max(width - n, 0)), ' ');
  while (n > 0) key += digits[--n];
}

}  // namespace

std::string RectKey(int32_t tile, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  std::string key;
  key.reserve(20);
  // Five 4-character fields make 20 characters, which fits values up to 255.
  AppendField(key, tile, 4);
  AppendField(key, x0, 4);
  AppendField(key, y0, 4);
  AppendField(key, x1, 4);
  AppendField(key, y1, 4);
  return key;
}

std::string IdKey(int32_t id, int32_t width) { return NumToStrW(id, width); }

std::string SizeKey(int32_t height, int32_t width) {
  std::string key;
  key.reserve(10);
  // With fixed-width fields, string order matches numeric order (height first, then width) for
  // non-negative values of up to 5 digits.
  AppendField(key, height, 5);
  AppendField(key, width, 5);
  return key;
}
