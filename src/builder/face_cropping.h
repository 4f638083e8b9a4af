// Build step 4: walls of a game room that reach past a floor, ceiling or
// slope of the same room are shortened to it (their textures cropped to
// match), straight walls that meet a diagonal wall at its corner are dropped,
// and each room's vertex and face lists are rebuilt from the result.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "level/build/build_report.h"
#include "level/level.h"
#include "level/pools.h"
#include "scene/project.h"

struct TCoverCorner {
  int16_t X = 0, Y = 0, Z = 0;
  bool operator==(const TCoverCorner&) const = default;
};

// One face of the room being processed.
struct FaceCoverRec {
  uint8_t Orientation = 0;                // kinds 0..11
  std::array<TCoverCorner, 4> Corners{};  // as built
  std::array<TCoverCorner, 4> Cropped{};  // as the cropping leaves them
  uint16_t Texture = 0;
  uint8_t Hidden = 0;
  uint8_t Shape = 0;  // 0 a quad, 1..5 a triangle's shape
  uint8_t FaceFlags = 0;
  uint8_t Animated = 0;
};

// Orientation kinds.
enum : uint8_t {
  kFaceOther = 0,
  kWallToPlusX = 1,
  kWallToMinusX = 2,
  kWallToMinusZ = 3,
  kWallToPlusZ = 4,
  kFaceReachingMinusZ = 5,
  kFaceReachingPlusZ = 6,
  kDiagonal7 = 7,
  kDiagonal8 = 8,
  kDiagonal9 = 9,
  kDiagonal10 = 10,
  kTopFace = 11,
};

// The shape of a triangle with corners a, b, c (1..4, else 5).
uint8_t TriangleShape(const TCoverCorner& a, const TCoverCorner& b, const TCoverCorner& c);
// The orientation kind of a face of the given shape; yTop is the room's top.
uint8_t FaceOrientation(const std::array<TCoverCorner, 4>& c, uint8_t shape, int32_t yTop);

// The records of one game room: rectangles, then triangles, with shapes and
// orientations.
std::vector<FaceCoverRec> CoverRecords(const troom& room, const Ttrlevel& level);

// The cropping of every wall against every partner, then the collapse of
// walls cropped into triangles.
void CropWalls(std::vector<FaceCoverRec>& faces);
// The same, literally: every face with every other in array order. Slower,
// with the same result; the plain form the fast one is checked against.
void CropWallsEveryPartner(std::vector<FaceCoverRec>& faces);

// Moves bits 14-15 of every face's texture word into the room's face flags,
// leaving the bare object-texture index in the word.
void SplitFaceFlags(troom& room);

// The whole step over the level's rooms (editor room r + 1 for game room r).
void FixSemiHiddenRoomFaces(Ttrlevel& level, const tcuarto_list& project, int16_t meshTextureCount,
                            TBuildReport* report = nullptr);
