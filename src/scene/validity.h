// Checks that every command runs before it indexes the project with a number
// that may have gone stale: a room number, a sector of a room's grid, the
// current entry of a list, a block of sectors. Numbers go stale after a room
// is deleted or resized, after another project is opened, or come straight
// from a project file.
#pragma once

#include <array>
#include <cstddef>

#include "scene/project.h"

// Room 1..RoomCount, present in the room array.
bool ValidRoom(const tcuarto_list& project, int room);
// Whether the room lies where a level can place it: along each axis its
// near and far side, at 1024 world units a sector (or a unit of height), fit
// the level's 32-bit coordinates. A room outside them stays in the project,
// so that it can be moved back, but is neither drawn, picked nor built.
bool RoomFitsLevelCoordinates(const tcuarto& room);
// Sector column 1..Width, row 1..Depth, present in the room's grid.
bool ValidSector(const tcuarto& room, int column, int row);
bool ValidSector(const tcuarto_list& project, int room, int column, int row);
// Entry 1..count of a list that holds capacity entries (a count above the
// capacity is bounded by it).
bool ValidIndex(int index, int count, std::size_t capacity);

// The room, or null when the number names none.
tcuarto* RoomOf(tcuarto_list& project, int room);
const tcuarto* RoomOf(const tcuarto_list& project, int room);
// The sector, or null when it lies outside the room's grid.
tcuarto_sector* SectorOf(tcuarto& room, int column, int row);

// The current entries of the project's and the current room's lists.
bool ValidCurrentItem(const tcuarto_list& project);
bool ValidTriggerItem(const tcuarto_list& project);
bool ValidCurrentCamera(const tcuarto_list& project);
bool ValidCurrentFlyby(const tcuarto_list& project);
bool ValidCurrentSound(const tcuarto_list& project);
bool ValidTrigger(const tcuarto_list& project, int trigger);
bool ValidAnimSet(const tcuarto_list& project, int set);
bool ValidCurrentOrnament(const tcuarto& room);
bool ValidCurrentLight(const tcuarto& room);
bool ValidCurrentPortal(const tcuarto& room);
// The neighbour room: a valid room other than the current one.
bool ValidNeighbour(const tcuarto_list& project);

// A block of sectors: two corners (column, row), in any order.
struct TSectorBlock {
  int Column1 = 0, Row1 = 0, Column2 = 0, Row2 = 0;
  bool operator==(const TSectorBlock&) const = default;
};
// The block cut to the room's grid, corners sorted; false (block unchanged)
// when no sector of it lies inside the grid.
bool BoundBlock(const tcuarto& room, TSectorBlock& block);

// A recorded block of a room: room, lowest row, lowest column, highest row,
// highest column (room 0: nothing recorded). True when the room exists and
// the whole block lies inside its grid.
bool ValidCopiedBlock(const tcuarto_list& project, const std::array<int, 5>& block);
