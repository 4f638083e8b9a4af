/*
 * Read-only lookups that the mesh and moveable drawing makes into a level, mostly bounded by the
 * smaller of a table's stated count and its stored size. TextureUVs turns an object texture's
 * corner bytes into normalised u, v pairs, and FaceColour turns an untextured face's colour word
 * into a colour through the version's palette. AnimationCount, FrameCount and FrameOffset build on
 * one another, down to the word where FrameWord and DecodeFrameAngles read a frame's packed
 * rotations.
 */
#include "level/draw/mesh_lookups.h"

#include <algorithm>

#include "level/level.h"
#include "level/texture_box.h"

namespace {

// Stated counts clipped to the entries actually held, so a count larger than the vector never
// indexes past it.
uint32_t MoveableCount(const Ttrlevel& level) {
  return std::min<uint32_t>(level.NumMoveables, static_cast<uint32_t>(level.Moveables.size()));
}

uint32_t AnimationTableCount(const Ttrlevel& level) {
  return std::min<uint32_t>(level.NumAnimations, static_cast<uint32_t>(level.Animations.size()));
}

// Start (words) and size (words) of the frames of animation k of moveable m.
void FrameLayout(const Ttrlevel& level, int32_t m, int32_t k, int64_t& start, int64_t& size) {
  const tanimation& animation = level.Animations[static_cast<std::size_t>(k)];
  // FrameOffset is in bytes, halved to index the 16-bit frame words; codes 1-2 then derive the
  // size from the mesh count, 3 meshes giving 3 * 2 + 10 = 16 words.
  start = animation.FrameOffset / 2;
  size = animation.FrameSize;
  if (level.VersionCode <= TR1_TUB) size = int64_t{level.Moveables[static_cast<std::size_t>(m)].NumMeshes} * 2 + 10;
}

}  // namespace

std::array<float, 8> TextureUVs(const Ttrlevel& level, uint32_t id) {
  std::array<float, 8> uv{};
  if (id >= level.ObjectTextures.size()) return uv;
  const tobject_texture& texture = level.ObjectTextures[id];
  const bool triangle = level.IsTriangleTexture(id);
  std::array<uint8_t, 4> x{}, y{}, fx{}, fy{};
  bool allZero = true;
  for (std::size_t i = 0; i < 4; ++i) {
    x[i] = texture.Corners[i].XPixel;
    y[i] = texture.Corners[i].YPixel;
    fx[i] = texture.Corners[i].XFraction;
    fy[i] = texture.Corners[i].YFraction;
    if (fx[i] != 0 || fy[i] != 0) allZero = false;
  }
  // Without any fraction byte the corners come from the texture's box, low x low y, high x low y,
  // high x high y, low x high y, each marked toward the inside.
  if (allZero) {
    const TTexBox box = TextureBox(texture, triangle);
    x = {box.X0, box.X1, box.X1, box.X0};
    y = {box.Y0, box.Y0, box.Y1, box.Y1};
    fx = {1, 255, 255, 1};
    fy = {1, 1, 255, 255};
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (fx[i] == 0) fx[i] = 1;
    if (fy[i] == 0) fy[i] = 1;
  }
  const std::size_t corners = triangle ? 3 : 4;
  // Up to TR3 a fraction byte only says on which side of the rectangle its
  // corner lies: 1 low, 255 high. Some programs that rewrite levels store
  // real fractions (such as 127) there, which added as a pixel offset would
  // throw the corner far out of its rectangle: such a texture has its sides
  // worked out from the pixels, as TR4 always does.
  bool sideMarks = true;
  for (std::size_t i = 0; i < corners; ++i) {
    sideMarks = sideMarks && (fx[i] == 1 || fx[i] == 255) && (fy[i] == 1 || fy[i] == 255);
  }
  // Side marks rebuilt from the pixels: a corner at the smallest x (or y) of the used corners lies
  // on the low side, any other on the high side; a triangle's unused fourth corner then stays
  // unmoved.
  if (level.VersionCode >= TR4 || !sideMarks) {
    uint8_t mx = 255, my = 255;
    for (std::size_t i = 0; i < corners; ++i) {
      mx = std::min(mx, x[i]);
      my = std::min(my, y[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
      fx[i] = x[i] > mx ? 255 : 1;
      fy[i] = y[i] > my ? 255 : 1;
    }
    if (triangle) fx[3] = fy[3] = 0;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // Adding the mark in 8 bits moves the corner one pixel inward: 1 adds one, 255 wraps to one
    // less, so x 64 with 255 gives 63.
    x[i] = static_cast<uint8_t>(x[i] + fx[i]);
    y[i] = static_cast<uint8_t>(y[i] + fy[i]);
    uv[2 * i] = static_cast<float>(x[i]) / 255.0f;
    uv[2 * i + 1] = static_cast<float>(y[i]) / 255.0f;
  }
  return uv;
}

TFaceRGB FaceColour(const Ttrlevel& level, uint16_t colourWord) {
  TFaceRGB colour;
  // Codes 1-2 widen a 6-bit value to 8 bits (0 gives 3, 63 gives 255); codes 3-5 read the high
  // byte as a four-byte entry of Palette16; later codes keep black.
  if (level.VersionCode <= TR1_TUB) {
    const std::size_t i = colourWord & 0xFF;
    auto channel = [&](std::size_t c) {
      return static_cast<uint8_t>((level.Palette[3 * i + c] + 1) * 4 - 1);
    };
    colour = {channel(0), channel(1), channel(2)};
  } else if (level.VersionCode <= TR3) {
    const std::size_t i = colourWord >> 8;
    colour = {level.Palette16[4 * i], level.Palette16[4 * i + 1], level.Palette16[4 * i + 2]};
  }
  return colour;
}

int32_t AnimationCount(const Ttrlevel& level, int32_t m) {
  const uint32_t count = MoveableCount(level);
  if (m < 0 || static_cast<uint32_t>(m) >= count) return 0;
  // The animations run up to the first animation of the next moveable that has any, else to
  // NumAnimations: first 10 and next 25 give 15.
  const int32_t a = level.Moveables[static_cast<std::size_t>(m)].Animation;
  if (a == -1) return 0;
  int32_t n = static_cast<int32_t>(level.NumAnimations);
  for (uint32_t next = static_cast<uint32_t>(m) + 1; next < count; ++next) {
    if (level.Moveables[next].Animation >= 0) {
      n = level.Moveables[next].Animation;
      break;
    }
  }
  return n - a;
}

int32_t FrameCount(const Ttrlevel& level, int32_t m, int32_t a) {
  if (m < 0 || a < 0) return 0;
  if (static_cast<uint32_t>(m) >= MoveableCount(level) || AnimationCount(level, m) <= a) return 0;
  const int64_t k = int64_t{level.Moveables[static_cast<std::size_t>(m)].Animation} + a;
  const uint32_t animations = AnimationTableCount(level);
  if (k < 0 || k >= animations) return 0;  // a first animation past the table
  int64_t start = 0, size = 0;
  FrameLayout(level, m, static_cast<int32_t>(k), start, size);
  // Frames end where the next animation's begin, or at NumFrames for the last; the division drops
  // a partial frame, so start 100, end 148 and size 16 give 3.
  const int64_t end = k + 1 >= animations ? int64_t{level.NumFrames}
                                          : int64_t{level.Animations[static_cast<std::size_t>(k + 1)].FrameOffset / 2};
  if (size == 0 || end <= start) return 0;
  return static_cast<int32_t>(std::min<int64_t>((end - start) / size, INT32_MAX));
}

int32_t FrameOffset(const Ttrlevel& level, int32_t m, int32_t a, int32_t f) {
  if (m < 0 || a < 0) return 0;
  if (static_cast<uint32_t>(m) >= MoveableCount(level) || AnimationCount(level, m) <= a) return -1;
  const tmoveable& moveable = level.Moveables[static_cast<std::size_t>(m)];
  const int64_t k = int64_t{moveable.Animation} + a;
  if (k < 0) return static_cast<int32_t>(moveable.FrameOffset / 2);
  if (k >= AnimationTableCount(level)) return -1;
  int64_t start = 0, size = 0;
  FrameLayout(level, m, static_cast<int32_t>(k), start, size);
  const int32_t count = FrameCount(level, m, a);
  // With no whole frame the upper bound is -1 and the clamp lands on frame 0.
  int64_t frame = std::min<int64_t>(f, int64_t{count} - 1);
  frame = std::max<int64_t>(frame, 0);
  const int64_t offset = start + frame * size;
  return offset > INT32_MAX ? -1 : static_cast<int32_t>(offset);
}

int16_t FrameWord(const Ttrlevel& level, int64_t i) {
  const int64_t count = std::min<int64_t>(level.NumFrames, static_cast<int64_t>(level.Frames.size()));
  return i >= 0 && i < count ? level.Frames[static_cast<std::size_t>(i)] : int16_t{0};
}

int32_t DecodeFrameAngles(const Ttrlevel& level, int64_t p, TFrameAngles& angles) {
  const auto w0 = static_cast<uint16_t>(FrameWord(level, p));
  const auto w1 = static_cast<uint16_t>(FrameWord(level, p + 1));
  const bool tr1 = level.VersionCode <= TR1_TUB;
  // Codes 1-2 hold the value's low half in the first word, later codes its high half.
  const uint32_t v = tr1 ? (uint32_t{w1} << 16) | w0 : (uint32_t{w0} << 16) | w1;
  const float unit = level.VersionCode >= TR4 ? 4096.0f : 1024.0f;
  const auto single = [&] { return static_cast<float>(((v >> 16) & 0x3FFF) * 360) / unit; };
  angles = {};
  int32_t words = 1;
  // The top two bits choose the layout: 0 packs X, Y and Z as ten bits each over two words; 1-3
  // give one axis from the 14 bits below, so 256 is 90 degrees with unit 1024.
  switch (v >> 30) {
    case 0:
      angles.X = static_cast<float>((v >> 20) & 0x3FF) * 0.3515625f;
      angles.Y = static_cast<float>((v >> 10) & 0x3FF) * 0.3515625f;
      angles.Z = static_cast<float>(v & 0x3FF) * 0.3515625f;
      words = 2;
      break;
    case 1: angles.X = single(); break;
    case 2: angles.Y = single(); break;
    default: angles.Z = single(); break;
  }
  return tr1 ? 2 : words;
}
