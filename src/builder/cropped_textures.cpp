/*
 * Crops object textures to the part of a wall face that shows, and files every crop so that equal
 * crops share one object texture. CroppedUVs turns the height differences between the corner sets
 * a and b into per-corner pixel offsets. CropTextureCorners moves the texture's corner pixels by
 * those offsets through its flip and rotation. FindOrAddCroppedTexture looks the result up by
 * tile, pixels and attribute, and appends a new object texture when it finds none.
 * FileRoomTextures files the level's room textures first, so that a crop matching one of them
 * reuses its index.
 */
#include "builder/cropped_textures.h"

#include <algorithm>
#include <cmath>

#include "foundation/listmem.h"
#include "graphics/hidden_texture.h"

namespace {

// Joins the tile, the eight corner pixels and the attribute; equal keys are what
// FindOrAddCroppedTexture treats as the same crop.
std::string CropKey(uint16_t tile, const std::array<uint8_t, 8>& pixels, uint16_t attribute) {
  std::string key = NumToStrW(tile, 2);
  key.reserve(40);
  for (uint8_t p : pixels) key += NumToStrW(p, 4);
  key += NumToStrW(attribute, 2);
  return key;
}

std::array<uint8_t, 8> PixelsOf(const tobject_texture& t) {
  std::array<uint8_t, 8> p{};
  for (int k = 0; k < 4; ++k) {
    p[2 * k] = t.Corners[k].XPixel;
    p[2 * k + 1] = t.Corners[k].YPixel;
  }
  return p;
}

// r x size truncated, then one pixel toward keeping the texture; all in
// single precision.
int32_t ScaledOffset(int32_t moved, int32_t length, int32_t size) {
  // Example: moved 256 of length 1024 on a 64-pixel side gives r 0.25 and product 16, so the
  // offset is 15; moved -256 gives -15.
  const float r = static_cast<float>(moved) / static_cast<float>(length);
  const float product = r * static_cast<float>(size);
  auto offset = static_cast<int32_t>(std::trunc(product));
  if (r > 0) --offset;
  if (r < 0) ++offset;
  return offset;
}

}  // namespace

TTextureOffsets CroppedUVs(const tobject_texture& t, uint8_t shape, const TWallCorners& a,
                           const TWallCorners& b) {
  // A stored width of 255 spans 256 pixels: the sum is taken in full.
  int32_t wt = static_cast<int32_t>(std::min<uint32_t>(t.Width, 0xFFFF)) + 1;
  int32_t ht = static_cast<int32_t>(std::min<uint32_t>(t.Height, 0xFFFF)) + 1;
  // A quarter or three-quarter turn lays the texture sideways on the face, so its width runs along
  // the face's height.
  if (t.Rotation == 1 || t.Rotation == 3) std::swap(wt, ht);

  // Left edge (corners 0 and 3) and right edge of b; the taller edge, up to 1024, scales both,
  // e.g. 512 and 256 both become 512.
  int32_t hl = b[3].Y - b[0].Y;
  int32_t hr = b[2].Y - b[1].Y;
  if (hl > hr && hl <= 1024) {
    hr = hl;
  } else if (hr > hl && hr <= 1024) {
    hl = hr;
  }
  TTextureOffsets out{};
  for (int n = 0; n < 4; ++n) {
    const int32_t h = (n == 0 || n == 3) ? hl : hr;
    out[2 * n] = static_cast<int16_t>(ScaledOffset(a[n].H - b[n].H, 1024, wt));
    // A zero-height edge gets no vertical offset instead of a division by zero.
    out[2 * n + 1] = h == 0 ? 0 : static_cast<int16_t>(ScaledOffset(a[n].Y - b[n].Y, h, ht));
  }
  if (shape == 3) out[5] = out[7];
  // Shape 2 keeps corner 0 from moving above the texture's first pixel row.
  if (shape == 2 && t.Corners[0].YPixel + out[1] < 0) out[1] = 0;
  return out;
}

std::array<uint8_t, 8> CropTextureCorners(const tobject_texture& t, const TTextureOffsets& d) {
  std::array<uint8_t, 8> p = PixelsOf(t);
  // With no offsets the corners are returned exactly as stored.
  if (std::all_of(d.begin(), d.end(), [](int16_t v) { return v == 0; })) return p;
  const int rotation = t.Rotation % 4;
  for (int n = 0; n < 4; ++n) {
    const int du = d[2 * n], dv = d[2 * n + 1];
    int a = 0, b = 0;
    // Maps the face's u and v offsets onto the texture's axes for each of the four turns; a flip
    // mirrors the u direction.
    if (t.Flip == 0) {
      switch (rotation) {
        case 0: a = du, b = dv; break;
        case 1: a = dv, b = -du; break;
        case 2: a = -du, b = -dv; break;
        default: a = -dv, b = du; break;
      }
    } else {
      switch (rotation) {
        case 0: a = -du, b = dv; break;
        case 1: a = -dv, b = -du; break;
        case 2: a = du, b = -dv; break;
        default: a = dv, b = du; break;
      }
    }
    // Additions wrap within 8 bits.
    p[2 * n] = static_cast<uint8_t>(p[2 * n] + a);
    p[2 * n + 1] = static_cast<uint8_t>(p[2 * n + 1] + b);
  }
  return p;
}

void TCroppedTextureList::File(const CroppedTextureRec& rec, uint16_t keyAttribute) {
  keys_.Add(CropKey(rec.Tile, rec.Pixels, keyAttribute), static_cast<uint32_t>(records_.size()));
  records_.push_back(rec);
}

void TCroppedTextureList::FileRoomTextures(const Ttrlevel& level, int16_t meshTextureCount) {
  // A negative count files every object texture.
  const uint32_t first = meshTextureCount < 0 ? 0 : static_cast<uint32_t>(meshTextureCount);
  for (uint32_t i = first; i < level.ObjectTextures.size(); ++i) {
    const tobject_texture& t = level.ObjectTextures[i];
    CroppedTextureRec rec;
    rec.Tile = t.Tile;
    rec.Pixels = PixelsOf(t);
    rec.Attribute = static_cast<uint8_t>(t.Attribute & 0xFF);
    rec.Index = static_cast<uint16_t>(i);
    rec.Width = static_cast<uint8_t>(t.Width & 0xFF);
    rec.Height = static_cast<uint8_t>(t.Height & 0xFF);
    File(rec, rec.Attribute);
  }
}

uint16_t TCroppedTextureList::FindOrAddCroppedTexture(Ttrlevel& level, uint16_t texture,
                                                      const TTextureOffsets& offsets, uint8_t shape) {
  // An index outside the level, or all-zero offsets, returns the texture unchanged and adds
  // nothing.
  if (texture >= level.ObjectTextures.size()) return texture;
  if (std::all_of(offsets.begin(), offsets.end(), [](int16_t v) { return v == 0; })) return texture;
  const tobject_texture t = level.ObjectTextures[texture];  // a copy: the array grows below
  const std::array<uint8_t, 8> pixels = CropTextureCorners(t, offsets);
  if (const uint32_t* found = keys_.Find(CropKey(t.Tile, pixels, t.Attribute)); found != nullptr) {
    return records_[*found].Index;
  }

  // 9999 marks a hidden face, which the face pool leaves out, and no index
  // above it is a room texture either.
  if (level.NumObjectTextures >= static_cast<uint32_t>(kHiddenTexture)) {
    // Keeps the first count at which no further texture could be added; later refusals leave it as
    // it is.
    if (past_last_index_ == 0) past_last_index_ = level.NumObjectTextures;
    return texture;
  }
  // The new texture takes the next index, the current count.
  const auto n = static_cast<uint16_t>(level.NumObjectTextures);
  uint8_t xMin = 255, xMax = 0, yMin = 255, yMax = 0;
  for (int k = 0; k < 4; ++k) {
    xMin = std::min(xMin, pixels[2 * k]);
    xMax = std::max(xMax, pixels[2 * k]);
    yMin = std::min(yMin, pixels[2 * k + 1]);
    yMax = std::max(yMax, pixels[2 * k + 1]);
  }
  CroppedTextureRec rec;
  rec.Tile = t.Tile;
  rec.Pixels = pixels;
  rec.Attribute = static_cast<uint8_t>(t.Attribute & 0xFF);
  rec.Index = n;
  // Width and height are the spread of the cropped corners, e.g. x from 10 to 42 gives 32.
  rec.Width = static_cast<uint8_t>(xMax - xMin);
  rec.Height = static_cast<uint8_t>(yMax - yMin);
  File(rec, t.Attribute);

  level.SetObjectTextureCount(level.NumObjectTextures + 1);
  tobject_texture& o = level.ObjectTextures.back();
  o.Attribute = rec.Attribute;
  o.Tile = t.Tile;
  o.Flags = 0x8000;
  o.Width = rec.Width;
  o.Height = rec.Height;
  o.Flip = t.Flip;
  o.Rotation = t.Rotation;
  const int32_t code = level.VersionCode;
  // Below version code 6, the corners at the minimum x or y get fraction 1 rather than 0; corners
  // elsewhere get 255.
  const uint8_t low = code < 6 ? 1 : 0;
  for (int k = 0; k < 4; ++k) {
    auto& c = o.Corners[k];
    c.XPixel = pixels[2 * k];
    c.YPixel = pixels[2 * k + 1];
    c.XFraction = c.XPixel != xMin ? 255 : low;
    c.YFraction = c.YPixel != yMin ? 255 : low;
  }
  // From version code 6, a turned texture gets fixed corner fractions in corner order and flags
  // 0x8002.
  if (code >= 6 && t.Rotation != 0) {
    o.Corners[0].XFraction = 0, o.Corners[0].YFraction = 0;
    o.Corners[1].XFraction = 255, o.Corners[1].YFraction = 0;
    o.Corners[2].XFraction = 255, o.Corners[2].YFraction = 255;
    o.Corners[3].XFraction = 0, o.Corners[3].YFraction = 255;
    o.Flags = 0x8002;
  }
  // Below version code 6, any non-zero shape sets corner 3's fractions to 0.
  if (shape != 0 && code < 6) {
    o.Corners[3].XFraction = 0;
    o.Corners[3].YFraction = 0;
  }
  return n;
}
