/*
 * Builds small in-memory levels for the box tests. MakeLevel makes an empty level with a version
 * code and a number of rooms, ShapeRoom sizes and places a room and resets its sectors, and
 * WallRing or WallAll turn sectors into walls. Sector gives checked access with x and z counted
 * from 1.
 */
#include "build_fixture.h"

#include <cstdlib>
#include <stdexcept>
#include "support/levels_dir.h"

namespace build_test {

std::unique_ptr<Ttrlevel> MakeLevel(int32_t code, uint16_t rooms) {
  auto level = std::make_unique<Ttrlevel>();
  level->VersionCode = code;
  level->LoadedMarker = kLevelLoadedMarker;
  level->SetRoomCount(rooms);
  level->SetFloorDataLength(1);
  return level;
}

void ShapeRoom(Ttrlevel& level, int32_t r, uint16_t xs, uint16_t zs, int32_t x, int32_t z) {
  troom& room = level.Rooms[static_cast<std::size_t>(r)];
  room.NumXSectors = xs;
  room.NumZSectors = zs;
  room.X = x;
  room.Z = z;
  for (std::size_t i = 0; i < std::size_t{xs} * zs; ++i) {
    // Every sector in the xs by zs grid is reset to one default, so earlier edits do not carry
    // over.
    room.Sectors[i] = troom_sector{0, 0, kNoRoom, 0, kNoRoom, -16};
  }
}

troom_sector& Sector(Ttrlevel& level, int32_t r, int32_t x, int32_t z) {
  troom_sector* sector = SectorAt(level.Rooms[static_cast<std::size_t>(r)], x, z);
  // Throwing makes a coordinate outside the grid fail the test instead of writing through a null
  // pointer.
  if (sector == nullptr) throw std::out_of_range("sector outside the room's grid");
  return *sector;
}

const troom_sector& Sector(const troom& room, int32_t x, int32_t z) {
  const troom_sector* sector = SectorAt(room, x, z);
  if (sector == nullptr) throw std::out_of_range("sector outside the room's grid");
  return *sector;
}

void WallRing(Ttrlevel& level, int32_t r) {
  const troom& room = level.Rooms[static_cast<std::size_t>(r)];
  for (int32_t x = 1; x <= room.NumXSectors; ++x) {
    for (int32_t z = 1; z <= room.NumZSectors; ++z) {
      // Only border sectors, where x or z is 1 or its maximum, get a wall floor and ceiling.
      if (x == 1 || z == 1 || x == room.NumXSectors || z == room.NumZSectors) {
        Sector(level, r, x, z).Floor = kWallFloor;
        Sector(level, r, x, z).Ceiling = kWallFloor;
      }
    }
  }
}

void WallAll(Ttrlevel& level, int32_t r) {
  const troom& room = level.Rooms[static_cast<std::size_t>(r)];
  for (int32_t x = 1; x <= room.NumXSectors; ++x) {
    for (int32_t z = 1; z <= room.NumZSectors; ++z) {
      Sector(level, r, x, z).Floor = kWallFloor;
      Sector(level, r, x, z).Ceiling = kWallFloor;
    }
  }
}

std::string LevelsDir() { return RealLevelsDir(); }

}  // namespace build_test
