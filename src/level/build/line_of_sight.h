// The shadow test of the baked room lighting: whether the segment from a
// light to a vertex passes through none of the room's own faces.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "graphics/ray_tests.h"
#include "level/level.h"

// room: the room's index (0-based). Points are in sectors: world units / 1024,
// x and z with the room's origin, y the world height / 1024. True when no
// rectangle (as its triangles 1-2-3 and 1-3-4) or triangle of the room is hit
// by the segment from either side; a face that has the end point as a corner
// is passed over.
// A room index outside the level has no faces (true).
//
// This tries every face; TRoomSight (room_sight.h) gives the same answers for
// many segments of one room much faster.
bool RoomLineOfSight(const Ttrlevel& level, int32_t room, float startX, float startY, float startZ,
                     float endX, float endY, float endZ);

// The corners of a triangle in the sight test's space: sectors, y pointing up
// (the negated world height).
using TSightTriangle = std::array<TVector3, 3>;

// Calls visit for every triangle that can block a sight line in the room:
// each rectangle as 1-2-3 and 1-3-4, then each triangle. Faces naming a
// vertex the room does not have are passed over.
void ForEachSightTriangle(const troom& room, const std::function<void(const TSightTriangle&)>& visit);

// Whether the triangle stops the segment (sight-test space), from either
// side; never when one of its corners is the end point.
bool TriangleBlocksSight(const TVector3& start, const TVector3& end, const TSightTriangle& corners);
