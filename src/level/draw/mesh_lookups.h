// Small lookups of the base level that the mesh and moveable drawing needs:
// texture corners of an object texture, the colour of an untextured face,
// animation and frame counts, frame offsets and the packed angles of a frame.
#pragma once

#include <array>
#include <cstdint>

class Ttrlevel;

// Ttrlevel.TextureUVs: u and v of corner 0, then of corners 1, 2 and 3, each
// corner moved one pixel into the texture's rectangle; all zero for an id
// past the table.
std::array<float, 8> TextureUVs(const Ttrlevel& level, uint32_t id);

struct TFaceRGB {
  uint8_t Red = 0, Green = 0, Blue = 0;
  bool operator==(const TFaceRGB&) const = default;
};
// Ttrlevel.FaceColour: codes 1-2 the low byte into the six-bit palette
// (value v gives (v + 1) * 4 - 1), codes 3-5 the high byte into the 32-bit
// palette, codes 6-7 black.
TFaceRGB FaceColour(const Ttrlevel& level, uint16_t colourWord);

// Ttrlevel.AnimationCount, Ttrlevel.FrameCount and Ttrlevel.FrameOffset:
// the number of animations of moveable m, the number of whole frames of its
// animation a, and the word offset of frame f of it (-1 for a moveable
// without such an animation). Frames past the last give the last; a negative
// frame, or any frame of an animation without a whole frame, gives frame 0.
int32_t AnimationCount(const Ttrlevel& level, int32_t m);
int32_t FrameCount(const Ttrlevel& level, int32_t m, int32_t a);
int32_t FrameOffset(const Ttrlevel& level, int32_t m, int32_t a, int32_t f);

// The rotation of one mesh in a frame, degrees.
struct TFrameAngles {
  float X = 0.0f, Y = 0.0f, Z = 0.0f;
};
// Decodes the packed angles at frame word p and returns the number of words
// they take (codes 1-2 always two). Words past the frame data read as 0.
int32_t DecodeFrameAngles(const Ttrlevel& level, int64_t p, TFrameAngles& angles);
// Frame word i, or 0 outside the frame data.
int16_t FrameWord(const Ttrlevel& level, int64_t i);
