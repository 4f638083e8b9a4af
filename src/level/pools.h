// Build vertex and face pools: a room's faces are collected as free-standing
// quads with world corners, then turned into the room's shared vertex list
// and its rectangle and triangle lists.
//
// The vertex pool is the vertex list of a troom: NumVertices and the 8-byte
// and 12-byte forms, indexed from 1 in the pool (0 means none); pool index i
// is array slot i - 1.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "level/room.h"

inline constexpr std::size_t kBuildFacePoolCapacity = 3000;

struct tbuild_corner {
  int16_t X = 0, Y = 0, Z = 0;
  bool operator==(const tbuild_corner&) const = default;
};

struct tbuild_face {
  std::array<tbuild_corner, 4> Corners{};
  uint16_t Texture = 0;  // object texture, flag bits in bits 14 and 15
  uint8_t Shade = 0;     // 0..127
};

// Entries numbered from 1 in the text are Faces[0 .. Count - 1].
struct tbuild_face_pool {
  uint16_t Count = 0;
  std::array<tbuild_face, kBuildFacePoolCapacity> Faces{};
};

// Pool index (1-based) of the first vertex at exactly x, y, z; 0 when none.
uint16_t FindPoolVertex(const troom& pool, int16_t x, int16_t y, int16_t z);

// Adds a vertex, or averages the shade of the one already at x, y, z. A full
// pool (1500 vertices) takes nothing; the result says whether the position is
// in the pool afterwards.
bool AddPoolVertex(troom& pool, int16_t x, int16_t y, int16_t z, uint8_t shade);
// The same, returning the pool index (1-based) of the position; 0 when the
// pool was full and the position is not in it.
uint16_t AddPoolVertexIndex(troom& pool, int16_t x, int16_t y, int16_t z, uint8_t shade);

// Appends a face (and its reverse twin when bit 7 of shade is set). Texture
// 9999 adds nothing; a full pool takes nothing more. False when the pool had
// no room left for the face or its twin.
bool AddBuildFace(tbuild_face_pool& pool, int16_t x1, int16_t y1, int16_t z1,
                  int16_t x2, int16_t y2, int16_t z2, int16_t x3, int16_t y3,
                  int16_t z3, int16_t x4, int16_t y4, int16_t z4,
                  uint16_t texture, uint8_t shade, uint16_t flags);

// Turns the face pool into the room's vertices (the caller empties
// NumVertices first), rectangles and triangles. Faces beyond the rectangle or
// triangle capacity, and faces with a corner that found the vertex pool
// full, are left out; the result is the number of faces left out.
uint32_t BuildRoomFaces(tbuild_face_pool& pool, troom& room);
