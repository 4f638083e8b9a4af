// The shadow test of the baked room lighting: whether the segment from a
// light to a vertex passes through none of the room's own faces.
#pragma once

#include <cstdint>

#include "level/level.h"

// room: the room's index (0-based). Points are in sectors: world units / 1024,
// x and z with the room's origin, y the world height / 1024. True when no
// rectangle (as its triangles 1-2-3 and 1-3-4) or triangle of the room is hit
// by the segment from either side; a face that has the end point as a corner
// is passed over.
// A room index outside the level has no faces (true).
bool RoomLineOfSight(const Ttrlevel& level, int32_t room, float startX, float startY, float startZ,
                     float endX, float endY, float endZ);
