// Small levels for the build routine tests: rooms with a grid of sectors and
// readable ways to shape floors, walls and room-below links.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "level/build/sectors.h"
#include "level/level.h"

namespace build_test {

// A level of the version code with `rooms` empty rooms (the rooms are large:
// the level is kept on the heap).
std::unique_ptr<Ttrlevel> MakeLevel(int32_t code, uint16_t rooms);

// Gives room r a grid of xs by zs open sectors (floor 0, ceiling -16, no room
// below or above, zone 0) at the world origin (x, z).
void ShapeRoom(Ttrlevel& level, int32_t r, uint16_t xs, uint16_t zs, int32_t x = 0, int32_t z = 0);
// Turns the outer ring of sectors into walls.
void WallRing(Ttrlevel& level, int32_t r);
// Turns every sector of the room into a wall.
void WallAll(Ttrlevel& level, int32_t r);

// Sector (x, z) of a room; throws when it lies outside the grid.
troom_sector& Sector(Ttrlevel& level, int32_t r, int32_t x, int32_t z);
const troom_sector& Sector(const troom& room, int32_t x, int32_t z);

// Folder of the real level files (GLOAMIX_LEVELS overrides the built-in one).
std::string LevelsDir();

}  // namespace build_test
