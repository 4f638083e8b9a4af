// Small sector routines shared by every build step that addresses a game
// sector: the 1-based sector index, the floor and ceiling bytes, the height
// inversion, and the walk down through the rooms below a sector.
//
// Sector (x, z) of a room is column x (1 .. NumXSectors) and row z
// (1 .. NumZSectors); its index is (x - 1) * NumZSectors + z, 1-based.
#pragma once

#include <cstdint>

#include "level/level.h"

inline constexpr uint8_t kNoRoom = 255;      // room below / above: none
inline constexpr int8_t kWallFloor = -127;   // floor byte 0x81: a wall
inline constexpr uint16_t kNoBoxWord = 0xFFFF;   // box word, codes 1-4: no box
inline constexpr uint16_t kNoBoxWordTR3 = 0x7FF6;  // box word, codes 5-7: no box

// (x - 1) * z size + z in 16-bit arithmetic; x = 0 counts as 1.
uint16_t SectorIndex(const troom& room, uint8_t x, uint8_t z);
// The sector (x, z) of the room's grid; nullptr when (x, z) lies outside the
// grid or the grid is larger than the room's sector capacity.
troom_sector* SectorAt(troom& room, int32_t x, int32_t z);
const troom_sector* SectorAt(const troom& room, int32_t x, int32_t z);
// The signed floor and ceiling bytes of sector (x, z), found through
// SectorIndex. An index past the room's sector capacity reads as a wall.
int8_t SectorFloorByte(const troom& room, uint8_t x, uint8_t z);
int8_t SectorCeilingByte(const troom& room, uint8_t x, uint8_t z);

// 127 - v modulo 256: the editor's upward height steps as the game's
// downward height byte.
uint8_t InvertHeight127(int32_t v);
// The same byte, computed as v * 255 + 127 modulo 256.
uint8_t InvertHeight127b(int32_t v);

// Walks from sector (x, z) of room (0-based) through the rooms below. False,
// with nothing changed, when the sector has no room below, the first step
// leaves the grid of the room below, the room does not exist, or the links
// run on for more steps than the level has rooms (a loop of room-below
// links). Otherwise true, and room, x and z hold the last room and sector
// that the walk reached inside a grid.
bool FollowRoomBelow(const Ttrlevel& level, int32_t& room, int32_t& x, int32_t& z);

// The box word of the sector where the walk from (room, x, z) ends; 0xFFFF
// when the sector has no room below, a step leaves a grid, or the links form
// a loop.
uint16_t BoxBelowSector(const Ttrlevel& level, int32_t room, int32_t x, int32_t z);
