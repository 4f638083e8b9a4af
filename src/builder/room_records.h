// The per-room work of the build that is plain record filling: the game
// room's header from the editor room, the bytes of each game sector, the
// editor sectors' climb bits, and the check that the room's heights fit the
// game's height bytes and its position the level's coordinates.
#pragma once

#include <cstdint>
#include <string>

#include "level/level.h"
#include "scene/project.h"

// The game's height byte of an upward count v of clicks: 127 - v on a byte,
// read signed.
int8_t HeightByte(int64_t v);

// The upward click counts that the height bytes are made from, in a width
// that holds them for any stored position.
int64_t RoomBottomClicks(const tcuarto& room);
int64_t RoomTopClicks(const tcuarto& room);
int64_t SectorFloorClicks(const tcuarto& room, const tcuarto_sector& s);
int64_t SectorCeilingClicks(const tcuarto& room, const tcuarto_sector& s);

// The room a door to room n leads to: the lower-numbered room of an alternate
// pair when n is a room of the project whose alternate room is below it.
int32_t LinkedRoom(const tcuarto_list& project, int32_t n);

// Header fields of the game room for editor room `room` of a project of
// roomCount rooms.
void FillRoomHeader(const tcuarto& room, int32_t roomCount, troom& out);

// Floor-data index, box word (the zone), rooms below and above and the height
// bytes of game sector (x, z).
void FillSectorBytes(const tcuarto_list& project, const tcuarto& room, const tcuarto_sector& s,
                     troom_sector& out);

// The game's climb bits of sector (x, z): 1 +z, 2 +x, 4 -z, 8 -x, from the
// neighbours' climbable faces.
uint8_t ClimbBitsOf(const tcuarto& room, int32_t x, int32_t z);

// A sector whose floor meets its ceiling, with no floor data and no room
// above, becomes a solid wall.
void ApplyWallRule(troom_sector& s);

// Empty when every height byte of room `r` (its bottom and top and each
// sector's floor and ceiling) can be written without wrapping, its position
// fits the level's coordinates and its grid fits a game room; otherwise the
// reason, naming the room.
std::string CheckRoomLimits(const tcuarto_list& project, int32_t r);
