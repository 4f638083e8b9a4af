// Where a room may stand: X and Z in the map's 0..120 sectors, and its base Y
// and top inside the 1..64 units that a level's height bytes can hold.
#pragma once

#include <cstdint>

#include "scene/project.h"

inline constexpr int kMapLowestXZ = 0;
inline constexpr int kMapHighestXZ = 120;
inline constexpr int kRoomLowestY = 1;
inline constexpr int kRoomTopY = 64;

// X or Z kept in 0..120.
int32_t ClampRoomXZ(int64_t value);
// Y kept in 1..64 - height (1 when the room is taller than that allows).
int32_t ClampRoomY(int64_t y, int height);
// Whether the position lies in the ranges above.
bool RoomPositionFits(int64_t x, int64_t y, int64_t z, int height);
// The room's X, Y and Z kept in the ranges above.
void ClampRoomPosition(tcuarto& room);

// Objects of the project that stand in a room (items, cameras, flyby
// cameras, sound sources and the start sector) after the room's grid
// changed and its border ring became solid wall. With a shift, every one of
// them first moves by (columns, rows), as the sectors under them did. Then
// whatever lies outside the grid or on the border ring goes onto the
// nearest inner sector, the start sector onto (2, 2).
void KeepObjectsInRoom(tcuarto_list& project, int room, int columns = 0, int rows = 0);
